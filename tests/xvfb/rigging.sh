#!/usr/bin/env bash
# The access sequence typed on the real main window opens the frameless preset window of
# the designed size in the middle of the screen; the close keystroke unloads it.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/quorlin.sh
source "$here/../lib/quorlin.sh"
harness_begin "$1"
start_x_server

preset_shown() { [ -n "$(program_windows --name '^作弊$')" ]; }
# below_y <id> <y>: the window's client area starts below that line.
below_y() {
  local y_
  read -r _ y_ _ _ < <(client_geometry "$1") || fail "window $1 is gone"
  ((y_ > $2))
}

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n' >"$WORK/class/quorlin.txt"
start_main "$WORK/class"

# Wrong sequences open nothing. Once the program has taken every key, a window it asked for
# would be mapped within moments; it is looked for during half a second after that.
keys_to "$WID" type --delay 30 'qlln'
settle
wait_for 0.5 preset_shown && fail "a wrong sequence opened it"
pass "a wrong sequence opens nothing"

form=$(open_preset_window "$WID")
# Where it ends up, once there; the checks below say which part is off if it never gets there.
wait_for 10 geometry_is "$form" "384 159 256 449" || true
read -r x y w h < <(client_geometry "$form") || fail "the preset window is gone"
[ "$w $h" = "256 449" ] || fail "preset window client is ${w}x$h"
read -r fx fy fw fh < <(frame_geometry "$form") || fail "the preset window is gone"
[ "$fx $fy $fw $fh" = "$x $y $w $h" ] || fail "preset window has a frame: $fx $fy $fw $fh"
[ "$x $y" = "384 159" ] || fail "preset window not centred: at $x,$y"
pass "frameless 256x449 preset window centred at $x,$y"

# A roll goes on behind the preset window, and the main window takes no click meanwhile.
xdotool key Escape  # Esc closes nothing
settle
preset_shown || fail "Esc closed the preset window"
still "$WID" 3 || fail "rolling before the pick button was pressed"
preset_shown || fail "preset window gone"
stop
start_main "$WORK/class"
# Out from under the preset window, which opens in the middle of the screen.
xdotool windowmove "$WID" 20 640
wait_for 10 below_y "$WID" 600 || fail "the main window did not move"
click_pick "$WID"
form=$(open_preset_window "$WID")
changes "$WID" 10 || fail "the roll stopped behind the preset window"
click_pick "$WID"
settle  # the click has reached the program
changes "$WID" 10 || fail "the main window took a click while the preset window was open"
pass "the roll goes on behind the preset window, which blocks the main window"

# Its close keystroke unloads it; the main window stays.
keys_to "$form" key alt+F4
wait_for 10 gone '^作弊$' || fail "alt+F4 did not close the preset window"
xdotool windowactivate "$WID"
wait_for 10 has_keyboard "$WID" || fail "the main window did not get the keyboard back"
# A program on its way out could still answer kill -0; one that takes a key press is not.
settle
kill -0 "$QPID" || fail "the program ended with the preset window"
pass "alt+F4 closes it and the program goes on"

# Closing the main window ends the program even with the preset window loaded and hidden.
keys_to "$WID" type --delay 30 '5'
keys_to "$WID" key alt+F4
wait_exit "$QPID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the main window"
pass "closing the main window ends the program"
