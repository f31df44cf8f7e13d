#!/usr/bin/env bash
# The real program during a lesson, under the window manager QUORLIN_WM names (see
# ../lib/x11.sh): a slideshow runs full screen with the keyboard, as a presenter's clicker
# needs it. Quorlin is seen above it; two taps on the pick button start and stop a draw, and
# the keys typed next reach the slideshow, not Quorlin; Quorlin is still seen; and docked at
# the top edge it goes out of sight and comes back, seen above the slideshow again.
#
#   slideshow.sh <quorlin> <slideshow>
#
# Seen means seen on the screen: no pixel of the slideshow's colour where Quorlin's window
# stands. A tap is the pointer put on the spot and pressed at once, as a finger on a
# whiteboard does it: no movement leads up to it.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/slideshow.sh
source "$here/../lib/slideshow.sh"
harness_begin "$1"
SLIDESHOW_BIN=$(readlink -f "$2")
FAIL_CONTEXT=$QUORLIN_WM
FAIL_LOGS+=(slideshow)
start_x_server

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n丁四\n戊五\n' >"$WORK/class/quorlin.txt"
start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"

start_slideshow "$SLIDESHOW_BIN"

slides_take_the_keyboard "$wid"

draw_and_type "$wid"
pass "after the draw the keys typed reach the slideshow"
picture "$wid" stopped
not_rolling() {
  picture "$wid" stopped-later
  ! differs stopped stopped-later
}
holds_for 1 "the draw went on after the second tap" not_rolling
wait_for 10 seen "$wid" || fail "after the draw Quorlin is covered by the slideshow"
pass "after the draw Quorlin is still seen above the slideshow"

# Docked at the top: out of sight with the pointer on the slides, back when it jumps to the
# edge, and seen above the slideshow once more.
drag_frame "$wid" $(((SCREEN_W - 600) / 2)) -8
docked() {
  read -r _ fy _ _ < <(frame_geometry "$wid") || return 1
  ((fy <= 0))
}
wait_for 10 docked || fail "the window did not dock at the top"
read -r fx _ fw _ < <(frame_geometry "$wid") || fail "the main window is gone"
tap 10 $((SCREEN_H - 10))
wait_for 10 keyboard_with "$SLIDES" || fail "the slideshow did not get the keyboard back"
out_of_sight() { xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsUnMapped'; }
wait_for 10 out_of_sight || fail "the docked window stayed in sight with the pointer away"
strip_seen() {
  shot "$WORK/strip.png"
  [ "$(slideshow_pixels strip "$((fx + 10)) 0 $((fw - 20)) 2")" = 0 ]
}
wait_for 10 strip_seen || fail "the strip at the top is covered by the slideshow"
pass "docked at the top: out of sight, its strip seen above the slideshow"
xdotool mousemove $((fx + fw / 2)) 0
shown() { xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable'; }
wait_for 10 shown || fail "the pointer at the edge did not bring the window back"
wait_for 10 seen "$wid" || fail "back from the edge, Quorlin is covered by the slideshow"
pass "back from the edge, Quorlin is seen above the slideshow"
stop
