#!/usr/bin/env bash
# slideshow.sh <quorlin.exe> <wine-run.sh> <slideshow.exe>: the Windows program under wine
# on a private Xvfb with openbox, with a window of the tests' own that has the keyboard
# before the draw, once a plain window and once a topmost one: two taps on the pick button
# draw, and the keys typed next reach that window, not Quorlin.
#
# Wine cannot show which of two windows is above the other: wine 8 keeps no topmost window
# above a window of another program mapped after it, in its virtual desktop or not. So the
# window stands beside Quorlin rather than under it, and what is asked of Windows to put
# Quorlin back on top is checked by the window tests against the fake platform.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/wine.sh
source "$here/../lib/wine.sh"
harness_begin "$1"
SLIDESHOW_EXE=$(readlink -f "$3")
FAIL_LOGS+=(slideshow)
start_x_server
wine_begin "$2"

mkdir "$WORK/class"
printf '甲一\r\n乙二\r\n丙三\r\n' >"$WORK/class/quorlin.txt"
active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # //p'; }
keyboard_with() { [ "$(printf '%d' "$(active_window)" 2>/dev/null)" = "$1" ]; }
tap() { xdotool mousemove "$1" "$2" click 1; }

for kind in plain topmost; do
  FAIL_CONTEXT=$kind
  start_quorlin "$WORK/class"
  wid=$(window_id 'Vennox') || fail "main window did not appear"
  read -r fx fy fw fh < <(frame_geometry "$wid") || fail "the main window is gone"
  # Below Quorlin, as wide, a third of the screen high.
  below="$fx,$((fy + fh + 20)),$fw,$((SCREEN_H / 3))"
  options=(--at "$below")
  [ "$kind" = plain ] || options+=(--topmost)
  rm -f "$WORK/typed"
  env LANG="$WINE_LOCALE" LC_ALL="$WINE_LOCALE" "$WINE_RUN" "$SLIDESHOW_EXE" \
    "$(windows_path "$WORK")\\typed" "${options[@]}" >"$WORK/slideshow.log" 2>&1 &
  slideshow_pid=$!
  PIDS+=("$slideshow_pid")
  slideshow_up() {
    SLIDES=$(xdotool search --all --pid "$slideshow_pid" --onlyvisible --name '^slideshow$' \
      2>/dev/null | head -n1)
    [ -n "$SLIDES" ] && decorated "$SLIDES"
  }
  wait_for 30 slideshow_up || fail "the $kind window did not come up"
  read -r sx sy sw sh < <(client_geometry "$SLIDES") || fail "the $kind window is gone"
  tap $((sx + sw / 2)) $((sy + sh / 2))
  wait_for 10 keyboard_with "$SLIDES" || fail "the $kind window did not get the keyboard"

  read -r bx by < <(designed_centre form1 Command1) || fail "no place for the pick button"
  read -r cx cy _ _ < <(client_geometry "$wid") || fail "the main window is gone"
  tap $((cx + bx)) $((cy + by))
  changes "$wid" 10 || fail "the tap did not start the draw"
  tap $((cx + bx)) $((cy + by))
  wait_for 10 keyboard_with "$SLIDES" || fail "the keyboard did not go back to the $kind window"
  xdotool type next
  typed() { [ "$(cat "$WORK/typed" 2>/dev/null)" = next ]; }
  wait_for 10 typed || fail "the $kind window got [$(cat "$WORK/typed" 2>/dev/null)]"
  xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "Quorlin is no longer kept above other windows"
  pass "two taps draw, and the keys typed next reach the $kind window that had them"
  stop
  kill "$slideshow_pid"
  wait_exit "$slideshow_pid"
  wait_for 30 windowless "$slideshow_pid" || fail "the $kind window stayed"
done
