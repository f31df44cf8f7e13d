#!/usr/bin/env bash
# The real program docked in a Wayland session: a compositor runs it on Xwayland beside a
# native Wayland window. An X11 program there reads the pointer's last position over its own
# windows once the pointer has gone elsewhere; the docking step must still see the pointer
# leave, whether it goes to the native window or to the bare desktop, hide the window behind
# a strip at the edge, and bring it back when the pointer is pushed into that edge.
#
# docking.sh <program> <compositor>: the compositor is one of the files beside this one
# (sway.sh, kwin.sh, mutter.sh).
#
# What a compositor's file defines (it is sourced after ../lib/harness.sh, with WORK, PIDS,
# HERE, SCREEN_W and SCREEN_H set, and may use fail, pass, wait_for and pointer_command):
#   NEEDED_TOOLS         array: the commands it runs, checked before anything starts
#   COMES_BACK_IN_PLACE  1 where the window must come back exactly where it was docked, 0
#                        where the compositor places it itself (reported, not checked)
#   compositor_start     starts the compositor with Xwayland on a SCREEN_W x SCREEN_H screen
#                        and a native window; sets X_DISPLAY, WL_DISPLAY, ON_NATIVE ("x y",
#                        a point over the native window) and may set ON_DESKTOP (a point over
#                        the bare desktop; ON_NATIVE stands in where there is none); starts
#                        the pointer's driver as the coprocess POINTER, which takes one
#                        command a line and answers "ok" once its events are sent (see
#                        pointer.py: "at X Y", "slide X0 Y0 X1 Y1 STEP", and for press and
#                        release whatever its own file says), its pid added to PIDS
#   compositor_cleanup   what is left once every pid in PIDS has ended (may do nothing)
#   point <command...>   a command to the pointer's driver, the pointer moving as a mouse's
#   place <x> <y>        the program's window (QPID) moved so that its outer top-left is there
#   extra_cases          prints further cases, one a line, as in the list below, whose "how"
#                        names a function leave_<how> <x> <y> of its own; may print nothing
#   press, release       optional: the left button, where the pointer is; where both are
#                        defined the window is also docked by a drag of its title bar
set -euo pipefail

HERE=$(dirname "$(readlink -f "$0")")
# shellcheck source=../lib/harness.sh
source "$HERE/../lib/harness.sh"
harness_begin "$1"
COMPOSITOR=${2:?which compositor: one of sway, kwin, mutter}
FAIL_CONTEXT=$COMPOSITOR
FAIL_LOGS=(quorlin compositor)
chmod 711 "$WORK"
# The screen every compositor here makes, read back from Xwayland once it runs.
SCREEN_W=1024
SCREEN_H=768

# pointer_command <command...>: a command to the pointer's driver that a compositor's file
# runs as the coprocess POINTER, which answers "ok" once the command's events are sent.
pointer_command() {
  local answer
  echo "$*" >&"${POINTER[1]}"
  if ! read -r -t 30 answer <&"${POINTER[0]}" || [ "$answer" != ok ]; then
    fail "the pointer did not move: $*"
  fi
}

[ -f "$HERE/$COMPOSITOR.sh" ] || fail "no such compositor here: $COMPOSITOR"
# shellcheck source=/dev/null
source "$HERE/$COMPOSITOR.sh"

AT_END+=(compositor_cleanup)

for tool in "${NEEDED_TOOLS[@]}" xdotool xwininfo xprop xdpyinfo import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --tests)"
done

compositor_start
export DISPLAY=$X_DISPLAY
read -r width height < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$width $height" = "$SCREEN_W $SCREEN_H" ] ||
  fail "Xwayland's screen is ${width}x${height}, not the ${SCREEN_W}x${SCREEN_H} asked for"

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n' >"$WORK/class/quorlin.txt"
mkdir -m 700 "$WORK/run"

# x_pointer: "x y" of the pointer as the X server gives it to its clients.
x_pointer() { xdotool getmouselocation 2>/dev/null | sed -n 's/^x:\([0-9-]*\) y:\([0-9-]*\) .*/\1 \2/p'; }
x_pointer_at() { [ "$(x_pointer)" = "$1 $2" ]; }

# geometry <id>: "x y width height viewable" of the window's outer rectangle, with the
# frame the compositor names, as Xwayland has it.
geometry() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
  xwininfo -id "$1" 2>/dev/null | awk -v extents="${extents:-0 0 0 0}" '
    /Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} /Map State:/{m=($3 == "IsViewable")}
    END{if (x == "") exit 1; split(extents, e, " ")
      print x - e[1], y - e[3], w + e[1] + e[2], h + e[3] + e[4], m}'
}
# docked_at <id> <x> <y>: the window stands there, on the screen.
docked_at() {
  local g
  g=$(geometry "$1") || return 1
  read -r gx gy _ _ viewable <<<"$g"
  ((viewable && gx == $2 && gy == $3))
}
gone_from() { ! docked_at "$@"; }
in_sight() {
  local g viewable
  g=$(geometry "$1") || return 1
  read -r _ _ _ _ viewable <<<"$g"
  ((viewable))
}
# the_strip <edge>: the id of a strip the program shows outside the compositor's care, 1 to
# 4 pixels thick, along the given screen edge, as long as the window's side.
the_strip() {
  local g id sx sy sw sh viewable
  for id in $(xdotool search --all --pid "$QPID" --onlyvisible "" 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    g=$(geometry "$id") || continue
    read -r sx sy sw sh viewable <<<"$g"
    ((viewable)) || continue
    case $1 in
      top) ((sy == 0 && sh >= 1 && sh <= 4 && sw == W)) ;;
      left) ((sx == 0 && sw >= 1 && sw <= 4 && sh == H)) ;;
      right) ((sx + sw == SCREEN_W && sw >= 1 && sw <= 4 && sh == H)) ;;
    esac && echo "$id" && return 0
  done
  return 1
}
# hidden_behind_strip <id> <edge>: the main window is unmapped and the strip stands in for it.
hidden_behind_strip() {
  local g viewable
  g=$(geometry "$1") || return 1
  read -r _ _ _ _ viewable <<<"$g"
  ((!viewable)) && STRIP=$(the_strip "$2")
}
# colour <id> <x> <y>: the colour of one pixel of a window, as the window holds it.
colour() {
  import -window "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p'
}

# start: a fresh program; sets QPID, WID, and W, H (its outer size).
start() {
  (cd "$WORK/class" && exec env -u QT_QPA_PLATFORM DISPLAY="$X_DISPLAY" \
    WAYLAND_DISPLAY="$WL_DISPLAY" XDG_RUNTIME_DIR="$WORK/run" "$QUORLIN_BIN") \
    >"$WORK/quorlin.log" 2>&1 &
  QPID=$!
  PIDS+=("$QPID")
  main_window() {
    WID=$(xdotool search --all --pid "$QPID" --onlyvisible --name Vennox 2>/dev/null | head -n1)
    [ -n "$WID" ] && geometry "$WID" >/dev/null
  }
  wait_for 30 main_window || fail "the main window did not appear"
  read -r _ _ W H _ < <(geometry "$WID")
}
stop() { end_program "$QPID"; }

# settle_at <x> <y>: the window's outer top-left there, and the pointer resting in the middle
# of what the program draws, where the X server sees it; sets CLX, CLY, CW, CH (what the
# program draws) and CX, CY (its middle).
settle_at() {
  place "$1" "$2"
  wait_for 10 docked_at "$WID" "$1" "$2" || fail "$COMPOSITOR left the window at $(geometry "$WID")"
  read -r CLX CLY CW CH < <(xwininfo -id "$WID" | awk '/Absolute upper-left X/{x=$4}
    /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  CX=$((CLX + CW / 2))
  CY=$((CLY + CH / 2))
  point at "$CX" "$CY"
  # A compositor may not yet pass the pointer to a window it has just shown or moved: the
  # pointer goes on moving, a pixel to and fro, until the X server sees it there.
  pointer_there() {
    x_pointer_at "$CX" "$CY" && return 0
    point at $((CX + 1)) "$CY"
    point at "$CX" "$CY"
    return 1
  }
  wait_for 10 pointer_there ||
    fail "the X server has the pointer at $(x_pointer), not $CX,$CY; the window at $(geometry "$WID")"
}
# dock <x> <y>: the window docked there, the pointer resting inside. It comes from a little
# way off, the pointer already in it: a docking tick between the window's move and the X
# server's news of the pointer would rightly take the pointer for elsewhere. A little way is
# past the band in which a compositor snaps a window to the screen's edge (KWin's is 10
# pixels), and short of taking the window from under the pointer.
dock() {
  DOCK_X=$1
  DOCK_Y=$2
  settle_at $((DOCK_X == 0 ? 24 : DOCK_X == RIGHT_X ? DOCK_X - 24 : DOCK_X)) \
    $((DOCK_Y == 0 ? 24 : DOCK_Y))
  settle_at "$DOCK_X" "$DOCK_Y"
}

start
stop
LEFT_X=0
MID_X=$(((SCREEN_W - W) / 2))
MID_Y=$(((SCREEN_H - H) / 2))
RIGHT_X=$((SCREEN_W - W))
# The cases: where the window docks, and how the pointer leaves it for where. slide: a
# person's mouse, 6 pixels an event; others are the compositor's own.
read -r NATIVE_X NATIVE_Y <<<"$ON_NATIVE"
# A compositor whose native window covers the screen has no bare desktop to go to.
read -r DESKTOP_X DESKTOP_Y <<<"${ON_DESKTOP:-$ON_NATIVE}"
cases=(
  "top $MID_X 0 slide $NATIVE_X $NATIVE_Y"
  "top $MID_X 0 slide $DESKTOP_X $DESKTOP_Y"
  "left $LEFT_X $MID_Y slide $NATIVE_X $NATIVE_Y"
  "right $RIGHT_X 200 slide $DESKTOP_X $DESKTOP_Y"
)
mapfile -t -O "${#cases[@]}" cases < <(extra_cases)

# stays_for <seconds> <what> <test...>: the test holds all along, however long a loaded
# machine takes over the docking ticks (each a second apart) in that time.
stays_for() {
  local deadline what=$2
  deadline=$(deadline_in "$1")
  shift 2
  until past "$deadline"; do
    "$@" || fail "$what; the X server gives the pointer at $(x_pointer)"
    sleep 0.1
  done
}

# drag_by_title_bar <x> <y>: the window dragged by the middle of its title bar until its outer
# top-left is there, and let go.
drag_by_title_bar() {
  local fx fy fw top
  read -r fx fy fw _ _ < <(geometry "$WID")
  top=$(xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d , | cut -d' ' -f3)
  point slide $((fx + fw / 2 - 8)) $((fy + top / 2)) $((fx + fw / 2)) $((fy + top / 2)) 4
  press
  point slide $((fx + fw / 2)) $((fy + top / 2)) $(($1 + fw / 2)) $(($2 + top / 2)) 4
  release
}

# Where the compositor draws a title bar (and says how to press the button), a person docks
# the window by dragging it there, and lets go with the pointer resting on the title bar: a
# pointer the display did not see move while the compositor dragged.
if declare -F press >/dev/null; then
  start
  settle_at "$MID_X" "$MID_Y"
  stays_for 3 "the window moved with the pointer resting inside" docked_at "$WID" "$MID_X" "$MID_Y"
  drag_by_title_bar "$MID_X" 0
  wait_for 10 docked_at "$WID" "$MID_X" 0 || fail "top: dragged there, the window is at $(geometry "$WID")"
  stays_for 3 "top: the window left with the pointer resting on its title bar after the drag" \
    docked_at "$WID" "$MID_X" 0
  pass "top: dragged there, stays with the pointer resting on its title bar"
  stop
fi

first=1
for c in "${cases[@]}"; do
  read -r edge x y how tx ty <<<"$c"
  start
  dock "$x" "$y"
  if ((first)); then
    # A pointer resting inside is no pointer gone: the window stays through two docking
    # ticks at least.
    stays_for 3 "$edge: the window left with the pointer resting inside" docked_at "$WID" "$x" "$y"
    pass "$edge: stays with the pointer resting inside"
    first=0
  fi
  # The window's own pixel at the middle of the side that stays on the screen.
  case $edge in
    top) own=$(colour "$WID" $((CW / 2)) $((CH - 2))) ;;
    left) own=$(colour "$WID" 1 $((CY - CLY))) ;;
    right) own=$(colour "$WID" $((CW - 2)) $((CY - CLY))) ;;
  esac
  case $how in
    slide) point slide "$CX" "$CY" "$tx" "$ty" 6 ;;
    *) "leave_$how" "$tx" "$ty" ;;
  esac
  wait_for 15 gone_from "$WID" "$x" "$y" ||
    fail "$edge: the window stayed docked at $x,$y after the pointer went ($how) to $tx,$ty;" \
      "the X server gives the pointer at $(x_pointer)"
  pass "$edge: leaves its docked place when the pointer goes ($how) to $tx,$ty" \
    "(the X server still gives $(x_pointer))"
  wait_for 15 hidden_behind_strip "$WID" "$edge" ||
    fail "$edge: no strip of the window along the edge, the window at $(geometry "$WID")"
  pass "$edge: hidden, a strip of it along the edge"
  # Xwayland reads the screen back black: the strip shows what the window drew there.
  case $edge in
    top) shows=$(colour "$STRIP" $((CLX - x + CW / 2)) 1) ;;
    *) shows=$(colour "$STRIP" 1 $((CY - y))) ;;
  esac
  if [ -z "$own" ] || [ "$shows" != "$own" ]; then
    fail "$edge: the strip shows $shows where the window showed $own"
  fi
  pass "$edge: the strip shows the window's $own"
  # Pushed into the screen edge beside the strip, the pointer brings it back in sight.
  case $edge in
    top) point at "$CX" 0 ;;
    left) point at 0 "$CY" ;;
    right) point at $((SCREEN_W - 1)) "$CY" ;;
  esac
  wait_for 15 in_sight "$WID" ||
    fail "$edge: the pointer at the edge did not bring it back: $(geometry "$WID");" \
      "the X server gives the pointer at $(x_pointer)"
  if ((COMES_BACK_IN_PLACE)); then
    wait_for 10 docked_at "$WID" "$x" "$y" ||
      fail "$edge: back in sight, but at $(geometry "$WID"), not $x,$y"
    pass "$edge: back where it was with the pointer at the edge"
  else
    pass "$edge: back in sight with the pointer at the edge, at $(geometry "$WID" | cut -d' ' -f1,2)"
  fi
  stop
done
