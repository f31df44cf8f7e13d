#!/usr/bin/env bash
# A laptop with a projector beside it, extending the desktop: one X screen split into two
# RandR monitors of 1024x768, the laptop the primary one, the projector on the side
# QUORLIN_PROJECTOR names (right, the default, or left), under the window manager QUORLIN_WM
# names. The window starts on the laptop and stays there; it rests wherever it is put on
# either screen, also beside the boundary between them; it docks at the desktop's outer
# edges alone, leaving a strip of 1 to 4 pixels, and comes back whole when the cursor is
# pushed into the edge; and when the projector goes, a window on it comes back onto the
# laptop, docked nowhere.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
harness_begin "$1"
SCREEN_SIZE=2048x768x24 start_x_server

side=${QUORLIN_PROJECTOR:-right}
case $side in
  right) laptop_x=0 projector_x=1024 ;;
  left) laptop_x=1024 projector_x=0 ;;
  *) fail "no such side for the projector: $side" ;;
esac
FAIL_CONTEXT="$QUORLIN_WM, projector on the $side"
# The laptop takes the X screen's one output, so that no third monitor spans both.
xrandr --setmonitor '*laptop' "1024/270x768/203+$laptop_x+0" screen >/dev/null ||
  fail "xrandr made no laptop monitor"
xrandr --setmonitor projector "1024/270x768/203+$projector_x+0" none >/dev/null ||
  fail "xrandr made no projector monitor"
monitors() { xrandr --listmonitors | sed -n 's/^ *[0-9]*: //p' | cut -d' ' -f1 | tr '\n' ' '; }
[ "$(monitors)" = "*laptop projector " ] || fail "the monitors are $(monitors)"

# The desktop before the program: what the screen shows of it later is measured against this.
xdotool mousemove 10 760
shot "$WORK/bare.png"

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n' >"$WORK/class/quorlin.txt"
[ -n "${DEBUG_SCREENS:-}" ] && export QT_LOGGING_RULES="qt.qpa.screen*=true"
start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"
read -r _ _ fw fh < <(frame_geometry "$wid") || fail "the main window is gone"

shown() { xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# frame_at <x> <y>: the window is in sight with its frame's top-left there.
frame_at() {
  local x y
  shown && read -r x y _ _ < <(frame_geometry "$wid") && [ "$x $y" = "$1 $2" ]
}
where() { if shown; then frame_geometry "$wid"; else echo "out of sight"; fi; }
# away_from <x>: the cursor at the bottom of the other half of the desktop.
away_from() { xdotool mousemove $((($1 + 1024) % 2048 + 512)) 760; }

# stays <x> <y> <what>: the window stands there with the cursor away, through two docking
# ticks and more.
stays() {
  wait_for 10 frame_at "$1" "$2" || fail "$3: the window is at $(where), not $1,$2"
  away_from "$1"
  holds_for 2.5 "$3: with the cursor away the window went from $1,$2 to $(where)" \
    frame_at "$1" "$2"
  pass "$3: stays at $1,$2 with the cursor away"
}

read -r x0 y0 _ _ < <(frame_geometry "$wid")
((x0 >= laptop_x && x0 + fw <= laptop_x + 1024)) || fail "started at $x0,$y0, not on the laptop"
stays "$x0" "$y0" "at start on the laptop"

drag_frame "$wid" $((projector_x + 300)) 200
stays $((projector_x + 300)) 200 "on the projector"

# Beside the boundary between the screens, on either side of it: no edge there.
inner=1024
drag_frame "$wid" $((inner - fw)) 200
stays $((inner - fw)) 200 "against the boundary on the left-hand screen"
drag_frame "$wid" "$inner" 200
stays "$inner" 200 "against the boundary on the right-hand screen"

# strip_shown <x0> <x1>: all the screen shows of the window, against the bare desktop, is a
# strip 1 to 4 pixels wide between columns x0 and x1 (inclusive), within the window's rows.
strip_shown() {
  local box
  ! shown || return 1
  shot "$WORK/docked.png"
  box=$(convert "$WORK/bare.png" "$WORK/docked.png" -compose difference -composite \
    -threshold 0 -format '%@' info:)
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  STRIP="${BASH_REMATCH[1]}x${BASH_REMATCH[2]} at ${BASH_REMATCH[3]},${BASH_REMATCH[4]}"
  ((BASH_REMATCH[1] >= 1 && BASH_REMATCH[1] <= 4 && BASH_REMATCH[3] >= $1 &&
    BASH_REMATCH[3] + BASH_REMATCH[1] - 1 <= $2 && BASH_REMATCH[4] >= 200 &&
    BASH_REMATCH[4] + BASH_REMATCH[2] <= 200 + fh))
}

# The projector's outer side and the laptop's are the desktop's edges.
for edge in left right; do
  if [ "$edge" = left ]; then dock_x=0 drag_x=-8 push_x=0 band="0 3"; else
    dock_x=$((2048 - fw)) drag_x=$((2048 - fw + 8)) push_x=2047 band="2044 2047"
  fi
  drag_frame "$wid" "$drag_x" 200
  wait_for 10 frame_at "$dock_x" 200 || fail "$edge edge: dragged there, the window is at $(where)"
  away_from "$dock_x"
  # shellcheck disable=SC2086  # the band is two numbers
  wait_for 10 strip_shown $band ||
    fail "$edge edge: with the cursor away the screen shows ${STRIP:-nothing of it}, the window at $(where)"
  pass "$edge edge: out of sight, the screen shows a $STRIP strip of it"
  xdotool mousemove "$push_x" $((200 + fh / 2))
  wait_for 10 frame_at "$dock_x" 200 || fail "$edge edge: pushed into the edge, the window is at $(where)"
  pass "$edge edge: back whole at $dock_x,200 with the cursor pushed into the edge"
done

# The projector goes while the window stands on it: the window comes back onto the laptop.
drag_frame "$wid" $((projector_x + 300)) 200
wait_for 10 frame_at $((projector_x + 300)) 200 || fail "the window did not go onto the projector"
xrandr --delmonitor projector >/dev/null || fail "xrandr kept the projector"
# on_laptop: whole on the laptop and clear of its edges, where a window manager that moves
# windows off a screen that has gone may have put it.
on_laptop() {
  local x y
  shown && read -r x y _ _ < <(frame_geometry "$wid") &&
    ((x > laptop_x && x + fw < laptop_x + 1024 && y > 0 && y + fh < 768))
}
wait_for 10 on_laptop || fail "with the projector gone, the window is at $(where)"
read -r x y _ _ < <(frame_geometry "$wid")
# Docked nowhere: it stays in sight with the cursor away.
stays "$x" "$y" "the projector gone, back on the laptop"
stop
