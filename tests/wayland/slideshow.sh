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

colour='#2060c0'
(exec "${session[@]}" "$SLIDESHOW_BIN" "$WORK/typed" --colour "$colour") >"$WORK/slideshow.log" 2>&1 &
slideshow_pid=$!
PIDS+=("$slideshow_pid")
slideshow_up() {
  SLIDES=$(xdotool search --all --pid "$slideshow_pid" --onlyvisible --name '^slideshow$' \
    2>/dev/null | head -n1)
  [ -n "$SLIDES" ] && geometry_is "$SLIDES" "0 0 $SCREEN_W $SCREEN_H"
}
wait_for 30 slideshow_up || fail "the slideshow did not come up full screen"

# The pointer and the screen are Xvfb's, around KWin.
tap() { DISPLAY="$OUTER" xdotool mousemove "$1" "$2" click 1; }
type_keys() { DISPLAY="$OUTER" xdotool type "$@"; }
active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # //p'; }
keyboard_with() { [ "$(printf '%d' "$(active_window)" 2>/dev/null)" = "$1" ]; }
slideshow_pixels() {
  local x y w h
  read -r x y w h <<<"$2"
  convert "$WORK/$1.png" -crop "${w}x$h+$x+$y" +repage -fill black +opaque "$colour" \
    -fill white -opaque "$colour" -format '%[fx:round(mean*w*h)]' info:
}
seen() {
  local client
  client=$(client_geometry "$wid") || return 1
  DISPLAY="$OUTER" import -window root "$WORK/seen.png" 2>/dev/null || return 1
  [ "$(slideshow_pixels seen "$client")" = 0 ] &&
    [ "$(slideshow_pixels seen "0 $((SCREEN_H - 40)) 40 40")" = 1600 ]
}

tap 10 $((SCREEN_H - 10))
wait_for 10 keyboard_with "$SLIDES" || fail "the slideshow did not get the keyboard"
wait_for 10 seen || fail "Quorlin is covered by the slideshow"
pass "Quorlin is seen above the slideshow that has the keyboard"

read -r bx by < <(designed_centre form1 Command1) || fail "no place for the pick button"
read -r cx cy _ _ < <(client_geometry "$wid") || fail "the main window is gone"
tap $((cx + bx)) $((cy + by))
changes "$wid" 10 || fail "the tap did not start the draw"
tap $((cx + bx)) $((cy + by))
wait_for 10 keyboard_with "$SLIDES" || fail "the keyboard did not go back to the slideshow"
type_keys next
typed() { [ "$(cat "$WORK/typed" 2>/dev/null)" = next ]; }
wait_for 10 typed || fail "the slideshow got [$(cat "$WORK/typed" 2>/dev/null)], not the keys typed"
pass "after the draw the keys typed reach the slideshow"
wait_for 10 seen || fail "after the draw Quorlin is covered by the slideshow"
pass "after the draw Quorlin is still seen above the slideshow"
