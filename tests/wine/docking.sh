#!/usr/bin/env bash
# docking.sh <quorlin.exe> <wine-run.sh>: docking of the Windows program in wine's virtual
# desktop, where wine manages and draws windows as Windows does: dragged by its title bar
# to the top, the left and the right edge, the window leaves a strip of 1 to 4 px on the
# screen once the cursor is away, and comes back whole when the cursor is pushed into that
# edge.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/quorlin.sh
source "$here/../lib/quorlin.sh"
# shellcheck source=../lib/wine.sh
source "$here/../lib/wine.sh"
harness_begin "$1"
QUORLIN_WM=none start_x_server
wine_begin "$2"

mkdir "$WORK/class"
printf '甲一\r\n乙二\r\n' >"$WORK/class/quorlin.txt"
(cd "$WORK/class" && in_wine_desktop "$WINDOWS_PROGRAM") >"$WORK/quorlin.log" 2>&1 &
QPID=$!
PIDS+=("$QPID")
# The desktop's own colour, before anything is docked on it.
desktop_colour() { convert "$WORK/screen.png" -format "%[pixel:p{$1,$2}]" info:; }
wid=$(wine_window 'Vennox') || fail "the main window did not appear"
import -window root "$WORK/screen.png"
bare=$(desktop_colour 2 $((SCREEN_H - 2)))

# place: "x y w h" of the whole window, wine's frame included.
place() { xgeometry "$wid"; }
# strip <edge>: how many pixels deep the window shows at that edge, at the middle of its span.
strip() {
  local x y w h depth=0 px
  read -r x y w h < <(place) || fail "the window is gone"
  import -window root "$WORK/screen.png"
  while ((depth < 40)); do
    case $1 in
      top) px=$(desktop_colour $((x + w / 2)) "$depth") ;;
      left) px=$(desktop_colour "$depth" $((y + h / 2))) ;;
      right) px=$(desktop_colour $((SCREEN_W - 1 - depth)) $((y + h / 2))) ;;
    esac
    [ "$px" = "$bare" ] && break
    depth=$((depth + 1))
  done
  echo "$depth"
}
hidden_at() { local d; d=$(strip "$1"); ((d >= 1 && d <= 4)); }
whole() {
  local x y w h
  read -r x y w h < <(place) || return 1
  ((x >= 0 && y >= 0 && x + w <= SCREEN_W && y + h <= SCREEN_H))
}

# drag <x> <y>: the window dragged by its caption until its top-left is there.
drag() { wine_drag "$wid" form1 "$1" "$2"; }

read -r _ _ w h < <(place) || fail "the window is gone"
mid_x=$(((SCREEN_W - w) / 2))
mid_y=$(((SCREEN_H - h) / 2))
for edge in top left right; do
  FAIL_CONTEXT=$edge
  # Eight pixels past the edge, where Windows lets a window go.
  case $edge in
    top) drag "$mid_x" -8 ;;
    left) drag -8 "$mid_y" ;;
    right) drag $((SCREEN_W - w + 8)) "$mid_y" ;;
  esac
  # The cursor goes away, to the middle of the screen's bottom half.
  xdotool mousemove $((SCREEN_W / 2)) $((SCREEN_H * 3 / 4))
  wait_for 10 hidden_at "$edge" ||
    fail "no strip of 1 to 4 px: $(strip "$edge") px deep, the window at $(place)"
  pass "docked: a strip of $(strip "$edge") px, the window at $(place)"
  read -r x y w h < <(place) || fail "the window is gone"
  case $edge in
    top) xdotool mousemove $((x + w / 2)) 0 ;;
    left) xdotool mousemove 0 $((y + h / 2)) ;;
    right) xdotool mousemove $((SCREEN_W - 1)) $((y + h / 2)) ;;
  esac
  wait_for 10 whole || fail "did not come back whole: at $(place)"
  pass "the cursor pushed into the edge brings it back whole at $(place)"
  # Out of the edge again, into the middle, for the next drag.
  drag "$mid_x" "$mid_y"
  wait_for 10 whole || fail "did not come back to the middle: at $(place)"
done
