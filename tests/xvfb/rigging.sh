#!/usr/bin/env bash
# The access sequence typed on the real main window opens the frameless preset window of
# the designed size in the middle of the screen; the close keystroke unloads it.
source "$(dirname "$0")/lib.sh" "$1"

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n' >"$WORK/class/quorlin.txt"
start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"
xdotool windowactivate --sync "$wid"

# Wrong sequences open nothing.
xdotool type --delay 30 'qlln'
sleep 0.5
xdotool search --onlyvisible --name '^作弊$' >/dev/null && fail "a wrong sequence opened it"
pass "a wrong sequence opens nothing"

form=$(open_preset_window "$wid")
read -r x y w h < <(client_geometry "$form")
[ "$w $h" = "256 449" ] || fail "preset window client is ${w}x$h"
read -r fx fy fw fh < <(frame_geometry "$form")
[ "$fx $fy $fw $fh" = "$x $y $w $h" ] || fail "preset window has a frame: $fx $fy $fw $fh"
[ "$x $y" = "384 159" ] || fail "preset window not centred: at $x,$y"
pass "frameless 256x449 preset window centred at $x,$y"

# A roll goes on behind the preset window, and the main window takes no click meanwhile.
read -r mx my _ _ < <(client_geometry "$wid")
xdotool key Escape  # Esc closes nothing
xdotool search --onlyvisible --name '^作弊$' >/dev/null || fail "Esc closed the preset window"
snap() { import -window "$wid" "$WORK/$1.png"; }
rolling() {
  local i
  snap a
  for i in $(seq 30); do
    sleep 0.1
    snap b
    compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>/dev/null || return 0
  done
  return 1
}
rolling && fail "rolling before the pick button was pressed"
xdotool search --onlyvisible --name '^作弊$' >/dev/null || fail "preset window gone"
kill "$QPID"
start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not come back"
# Out from under the preset window, which opens in the middle of the screen.
xdotool windowmove "$wid" 20 640
until_true 30 bash -c "[ \"\$(xwininfo -id $wid | awk '/Absolute upper-left Y/{print \$4}')\" -gt 600 ]" ||
  fail "the main window did not move"
read -r mx my _ _ < <(client_geometry "$wid")
xdotool mousemove $((mx + 476)) $((my + 52)) click 1
form=$(open_preset_window "$wid")
rolling || fail "the roll stopped behind the preset window"
xdotool mousemove $((mx + 476)) $((my + 52)) click 1
rolling || fail "the main window took a click while the preset window was open"
pass "the roll goes on behind the preset window, which blocks the main window"

# Its close keystroke unloads it; the main window stays.
xdotool windowactivate --sync "$form" key alt+F4
until_true 50 bash -c "! xdotool search --onlyvisible --name '^作弊$' >/dev/null" ||
  fail "alt+F4 did not close the preset window"
kill -0 "$QPID" || fail "the program ended with the preset window"
pass "alt+F4 closes it and the program goes on"

# Closing the main window ends the program even with the preset window loaded and hidden.
xdotool windowactivate --sync "$wid"
xdotool type --delay 30 '5'
xdotool windowactivate --sync "$wid" key alt+F4
wait_exit "$QPID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the main window"
pass "closing the main window ends the program"
