#!/usr/bin/env bash
# The real program during a lesson in a KDE Wayland session: KWin nested in a private Xvfb,
# whose screen shows what KWin draws, runs Quorlin and a slideshow on Xwayland. The slideshow
# full screen with the keyboard, Quorlin is seen above it; two taps on the pick button draw,
# and the keys typed next reach the slideshow; Quorlin is still seen above it.
#
#   slideshow.sh <quorlin> <slideshow>
#
# Seen means seen on the screen: no pixel of the slideshow's colour where Quorlin's window
# stands, in a picture of the Xvfb that KWin draws into.
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
# shellcheck source=../lib/harness.sh
source "$HERE/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$HERE/../lib/x11.sh"
# shellcheck source=../lib/slideshow.sh
source "$HERE/../lib/slideshow.sh"
harness_begin "$1"
SLIDESHOW_BIN=$(readlink -f "$2")
FAIL_CONTEXT=kwin_wayland
FAIL_LOGS=(quorlin compositor slideshow)
chmod 711 "$WORK"
SCREEN_W=1024
SCREEN_H=768
# shellcheck source=kwin.sh
source "$HERE/kwin.sh"
AT_END+=(compositor_cleanup)
for tool in "${NEEDED_TOOLS[@]}" xdotool xwininfo xprop import convert; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --tests)"
done
compositor_start
export DISPLAY=$X_DISPLAY

# The session's programs run on Xwayland.
session=(env -i PATH=/usr/bin:/bin HOME="$SESSION" XDG_RUNTIME_DIR="$SESSION"
  DISPLAY="$X_DISPLAY" QT_QPA_PLATFORM=xcb)
mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n' >"$WORK/class/quorlin.txt"
(cd "$WORK/class" && exec "${session[@]}" "$QUORLIN_BIN") >"$WORK/quorlin.log" 2>&1 &
QPID=$!
PIDS+=("$QPID")
quorlin_up() { wid=$(program_windows --name 'Vennox' | head -n1) && [ -n "$wid" ]; }
wait_for 30 quorlin_up || fail "main window did not appear"

start_slideshow "$SLIDESHOW_BIN" "${session[@]}"
# The pointer, the keyboard and the screen are Xvfb's, around KWin.
SCREEN_DISPLAY=$OUTER

slides_take_the_keyboard "$wid"

draw_and_type "$wid"
pass "after the draw the keys typed reach the slideshow"
wait_for 10 seen "$wid" || fail "after the draw Quorlin is covered by the slideshow"
pass "after the draw Quorlin is still seen above the slideshow"
