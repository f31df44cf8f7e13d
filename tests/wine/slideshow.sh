#!/usr/bin/env bash
# slideshow.sh <quorlin.exe> <wine-run.sh> <slideshow.exe>: the Windows program in wine's
# virtual desktop, where wine hands the keyboard from window to window as Windows does, with
# a window of the tests' own that has the keyboard before the draw, once a plain window and
# once a topmost one: two taps on the pick button draw, and the keys typed next reach that
# window, not Quorlin.
#
# Wine cannot show which of two windows is above the other: wine 8 keeps no topmost window
# above a window of another program mapped after it, in its virtual desktop or not. So the
# window stands beside Quorlin rather than under it, and what is asked of Windows to put
# Quorlin back on top is checked by the window tests against the fake platform. Outside the
# virtual desktop the X window manager decides where the keyboard goes, and wine 8 does not
# ask it to move the keyboard to another program's window.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/quorlin.sh
source "$here/../lib/quorlin.sh"
# shellcheck source=../lib/wine.sh
source "$here/../lib/wine.sh"
# shellcheck source=../lib/slideshow.sh
source "$here/../lib/slideshow.sh"
harness_begin "$1"
SLIDESHOW_EXE=$(readlink -f "$3")
FAIL_LOGS+=(slideshow)
QUORLIN_WM=none start_x_server
wine_begin "$2"

mkdir "$WORK/class"
printf '甲一\r\n乙二\r\n丙三\r\n' >"$WORK/class/quorlin.txt"
# The slideshow window says whether it has the keyboard; wine's virtual desktop shows no one.
state_is() { [ "$(cat "$WORK/typed.state" 2>/dev/null)" = "$1" ]; }
typed() { [ "$(cat "$WORK/typed" 2>/dev/null)" = next ]; }

for kind in plain topmost; do
  FAIL_CONTEXT=$kind
  (cd "$WORK/class" && in_wine_desktop "$WINDOWS_PROGRAM") >"$WORK/quorlin.log" 2>&1 &
  QPID=$!
  PIDS+=("$QPID")
  wid=$(wine_window 'Vennox') || fail "main window did not appear"
  read -r qx qy qw qh < <(xgeometry "$wid") || fail "the main window is gone"
  # Below Quorlin, as wide, a third of the screen high.
  options=(--at "$qx,$((qy + qh + 20)),$qw,$((SCREEN_H / 3))")
  [ "$kind" = plain ] || options+=(--topmost)
  rm -f "$WORK/typed" "$WORK/typed.state"
  (in_wine_desktop "$SLIDESHOW_EXE" "$(windows_path "$WORK")\\typed" "${options[@]}") \
    >"$WORK/slideshow.log" 2>&1 &
  slideshow_pid=$!
  PIDS+=("$slideshow_pid")
  SLIDES=$(wine_window '^slideshow$') || fail "the $kind window did not come up"
  read -r sx sy sw sh < <(xgeometry "$SLIDES") || fail "the $kind window is gone"
  tap $((sx + sw / 2)) $((sy + sh / 2))
  wait_for 10 state_is active || fail "the $kind window did not get the keyboard"

  # Wine draws the frame inside the window it maps.
  read -r bx by < <(designed_centre form1 Command1) || fail "no place for the pick button"
  read -r ox oy < <(wine_client_origin "$wid" form1) || fail "the main window is gone"
  pick_x=$((ox + bx))
  pick_y=$((oy + by))
  tap "$pick_x" "$pick_y"
  wait_for 10 state_is inactive || fail "the tap on the pick button left the keyboard where it was"
  changes "$wid" 10 || fail "the tap did not start the draw"
  tap "$pick_x" "$pick_y"
  wait_for 10 state_is active || fail "the keyboard did not go back to the $kind window"
  type_keys next
  wait_for 10 typed || fail "the $kind window got [$(cat "$WORK/typed" 2>/dev/null)]"
  pass "two taps draw, and the keys typed next reach the $kind window that had them"
  kill "$QPID" "$slideshow_pid"
  wait_exit "$QPID"
  wait_exit "$slideshow_pid"
  wine_end_session
  gone_all() { [ -z "$(xdotool search --onlyvisible --name '^(slideshow|Vennox.*)$' 2>/dev/null)" ]; }
  wait_for 30 gone_all || fail "the windows stayed"
done
