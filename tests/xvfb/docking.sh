#!/usr/bin/env bash
# The real program docked at the top, left and right screen edges with a real cursor: once
# the cursor leaves, the window jumps almost out of sight; the cursor pushed against the edge
# beside what is left of it brings it back.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$1"

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n' >"$WORK/class/quorlin.txt"
start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')

# frame_where <arithmetic test>: the test on the frame's fx fy fw fh, as the server has it.
frame_where() {
  read -r fx fy fw fh < <(frame_geometry "$wid") || fail "the main window is gone"
  (($1))
}

# A docking tick comes every second; the deadline leaves room for a loaded machine.
settles() { wait_for 10 frame_where "$1"; }

# The window manager may keep more of a window on the screen than the program asks for, but
# a hidden window keeps at least the 3 pixels the program leaves and at most a tenth of
# itself (openbox lets an application move no more than nine tenths of a window off).
hidden_strip_ok() {
  local strip=$1 size=$2
  local most=$((size - size * 9 / 10))
  ((most < 4)) && most=4
  ((strip >= 3 && strip <= most))
}

frame_where 1 || fail "no frame geometry"
pass "frame ${fw}x${fh} on a ${screen_w}x${screen_h} screen"

# place <frame x> <frame y>: moves the frame there. Under openbox a position asked of
# xdotool lands on the frame until the program has moved itself, and on the client after;
# the first miss shows by how much to correct every later move.
dx=0
dy=0
place() {
  local wx=$1 wy=$2 ox oy
  for _ in 1 2; do
    frame_where 1
    ox=$fx
    oy=$fy
    xdotool windowmove "$wid" $((wx + dx)) $((wy + dy))
    wait_for 10 frame_where "fx != $ox || fy != $oy || (fx == $wx && fy == $wy)" || true
    ((fx == wx && fy == wy)) && return 0
    dx=$((dx + wx - fx))
    dy=$((dy + wy - fy))
  done
  return 1
}

# dock <name> <frame x> <frame y> <cursor away x y> <hidden test> <strip expr> <size>
#      <reveal cursor x y>
dock() {
  local name=$1 wx=$2 wy=$3 ax=$4 ay=$5 hidden=$6 strip_expr=$7 size=$8 rx=$9 ry=${10}
  local strip start
  # With the cursor inside the window's new place, docking leaves it there.
  xdotool mousemove $((wx + fw / 2)) $((wy + fh / 2))
  place "$wx" "$wy" || fail "$name: frame went to $fx,$fy, not $wx,$wy"
  xdotool mousemove "$ax" "$ay"
  start=$(date +%s%N)
  settles "$hidden" || fail "$name: still at $fx,$fy with the cursor away"
  strip=$((strip_expr))
  hidden_strip_ok "$strip" "$size" || fail "$name: hidden at $fx,$fy leaves $strip px"
  pass "$name: hides with the cursor away in $((($(date +%s%N) - start) / 1000000)) ms," \
    "frame at $fx,$fy, $strip px left on the screen"
  xdotool mousemove "$rx" "$ry"
  settles "fx == $wx && fy == $wy" || fail "$name: cursor at $rx,$ry left the frame at $fx,$fy"
  pass "$name: cursor at $rx,$ry brings it back to $fx,$fy"
}

mid_x=$(((screen_w - fw) / 2))
mid_y=$(((screen_h - fh) / 2))

dock top "$mid_x" 0 $((screen_w / 2)) $((screen_h - 20)) \
  "fy < 0 && fx == $mid_x" 'fy + fh' "$fh" $((mid_x + fw / 2)) 1

dock left 0 "$mid_y" $((screen_w - 20)) $((screen_h / 2)) \
  "fx < 0 && fy == $mid_y" 'fx + fw' "$fw" 0 $((mid_y + fh / 2))

dock right $((screen_w - fw)) "$mid_y" 20 $((screen_h / 2)) \
  "fx > $((screen_w - fw)) && fy == $mid_y" "$screen_w - fx" "$fw" \
  $((screen_w - 1)) $((mid_y + fh / 2))
