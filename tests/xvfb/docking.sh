#!/usr/bin/env bash
# The real program docked at the top, left and right screen edges with a real cursor, under
# the window manager QUORLIN_WM names (see ../lib/x11.sh): the window dragged by its title bar
# against the edge stays there while the cursor is on it; once the cursor leaves, all the
# screen shows of it is a strip of its edge along its span; the cursor pushed against the
# edge beside the strip brings it back whole, where it was, and a strip clicked does no harm.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
harness_begin "$1"
start_x_server

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n' >"$WORK/class/quorlin.txt"
start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"
screen_w=$SCREEN_W
screen_h=$SCREEN_H

# frame_where <arithmetic test>: the test on the frame's fx fy fw fh, as the server has it.
frame_where() {
  read -r fx fy fw fh < <(frame_geometry "$wid") || fail "the main window is gone"
  (($1))
}
frame_where 1 || fail "no frame geometry"
pass "$QUORLIN_WM: frame ${fw}x${fh} on a ${screen_w}x${screen_h} screen"

shown() { xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable'; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
# strip_id: the program's one viewable window outside the window manager's care; no popup
# menu is opened here.
strip_id() {
  local ids
  ids=$(popup_menus)
  [ -n "$ids" ] && [ "$(wc -l <<<"$ids")" = 1 ] && echo "$ids"
}
# out_of_sight: the main window is unmapped and the strip is up; sets STRIP.
out_of_sight() { ! shown && STRIP=$(strip_id); }
# whole_at <x y w h>: the main window is shown, framed there, and the strip is gone.
whole_at() {
  shown && [ -z "$(popup_menus)" ] && [ "$(frame_geometry "$wid" 2>/dev/null)" = "$1" ]
}

# crop <shot> <x y w h> <name>: that part of a screen shot, in $WORK/<name>.png.
crop() {
  local x y w h
  read -r x y w h <<<"$2"
  convert "$WORK/$1.png" -crop "${w}x$h+$x+$y" +repage "$WORK/$3.png"
}
# same <shot a> <shot b> <x y w h> [<x y> in b]: the two shots agree on that rectangle, or
# a's rectangle agrees with b's at the other place.
same() {
  local bx by _w _h
  read -r bx by _w _h <<<"$3"
  [ $# -lt 4 ] || read -r bx by <<<"$4"
  crop "$1" "$3" cmp_a
  crop "$2" "$bx $by $_w $_h" cmp_b
  compare -metric AE "$WORK/cmp_a.png" "$WORK/cmp_b.png" null: 2>/dev/null
}

# steady_shot <name>: a picture of the whole screen once it has stopped changing: a
# compositing window manager (mutter) draws the screen some frames after the windows have
# moved, and fades a window's look in and out.
steady_shot() {
  steady() {
    shot "$WORK/$1.png"
    compare -metric AE "$WORK/$1.png" "$WORK/$1-before.png" null: 2>/dev/null && return 0
    mv "$WORK/$1.png" "$WORK/$1-before.png"
    return 1
  }
  shot "$WORK/$1-before.png"
  wait_for 10 steady "$1" || fail "the screen did not stop changing"
}

# drag_to <frame x> <frame y>: the window dragged by its title bar, as a hand does it: press,
# a run of moves, release. The window manager may hold it at the edge or let it go a little
# beyond: the caller says where it must end up.
drag_to() {
  local cx cy gx gy tx ty i
  frame_where 1
  read -r cx cy _ _ < <(client_geometry "$wid") || fail "the main window is gone"
  # A third of the way along the title bar: clear of its buttons and of kwin's menu icon.
  gx=$((fx + fw / 3))
  gy=$(((fy + cy) / 2))
  tx=$((gx + $1 - fx))
  ty=$((gy + $2 - fy))
  # The first step goes past any drag threshold; the rest follow once the window manager
  # has the window moving (mutter may take the press only after a motion or two, and kwin
  # on a loaded machine may not take a press that comes just after the window is shown, so
  # a press that starts no move is let go and made again).
  local nudge=1 ox=$fx oy=$fy try
  moving() {
    frame_where "fx != $ox || fy != $oy" && return 0
    nudge=$((-nudge))
    xdotool mousemove_relative -- "$nudge" 0
    return 1
  }
  for try in 1 2 3; do
    xdotool mousemove "$gx" "$gy" mousedown 1
    xdotool mousemove $((gx + (tx - gx) / 10)) $((gy + (ty - gy) / 10))
    wait_for 5 moving && break
    xdotool mouseup 1
    ((try < 3)) || fail "the window did not move with the cursor dragging its title bar"
  done
  for i in 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((gx + (tx - gx) * i / 10)) $((gy + (ty - gy) * i / 10))
  done
  xdotool mouseup 1
}

# dock <edge> <frame x y> <docked test> <cursor away x y> <revealed frame x y>
#      <strip test> <strip's place in the frame x y> <reveal cursor x y> <click|push>
# Everything after the away cursor is arithmetic on fx fy fw fh (the frame once docked), rx
# ry (the revealed frame) and sx sy sw sh (the strip), worked out when they are known. The
# drag aims 8 pixels past the edge: a window manager that resists there keeps the window at
# the edge, one that does not lets it go past, and both leave it docked.
dock() {
  local edge=$1 docked=$4 ax=$5 ay=$6 strip_ok=$9 how=${14}
  local sx sy sw sh rx ry px py cx cy target other
  drag_to "$2" "$3"
  wait_for 10 frame_where "$docked" || fail "$edge: dragged to $fx,$fy (${fw}x$fh), not docked"
  shown || fail "$edge: the window went with the cursor still on it"
  rx=$(($7))
  ry=$(($8))
  target="$rx $ry $fw $fh"
  # The client area within the frame: the frame's own look follows the keyboard focus, which
  # the window manager decides.
  local cx0 cy0 cw ch
  read -r cx0 cy0 cw ch < <(client_geometry "$wid") || fail "the main window is gone"
  cx0=$((cx0 - fx))
  cy0=$((cy0 - fy))
  focused_before=$(focused && echo yes || echo no)
  steady_shot "in-sight-$edge"
  pass "$edge: dragged against the edge to $fx,$fy"

  xdotool mousemove "$ax" "$ay"
  wait_for 10 out_of_sight || fail "$edge: with the cursor away, the window stayed in sight"
  read -r sx sy sw sh < <(client_geometry "$STRIP") || fail "$edge: the strip is gone"
  ((sw > 0 && sh > 0 && $strip_ok)) || fail "$edge: a ${sw}x$sh strip at $sx,$sy"
  xprop -id "$STRIP" WM_HINTS | grep -q 'accepts input or input focus: False' ||
    fail "$edge: the strip would take the keyboard"
  steady_shot "docked-$edge"
  # The strip shows the window's own edge, as the screen showed it before.
  px=$((${10}))
  py=$((${11}))
  same "docked-$edge" "in-sight-$edge" "$sx $sy $sw $sh" "$((fx + px)) $((fy + py))" ||
    fail "$edge: the strip does not show the window's edge"
  echo "$sx $sy $sw $sh" >"$WORK/strip-$edge"
  pass "$edge: out of sight with the cursor away, a ${sw}x$sh strip of it at $sx,$sy"

  cx=$((${12}))
  cy=$((${13}))
  if [ "$how" = click ]; then
    # Another window mapped over the strip: the strip comes back above it.
    xmessage -geometry "+$sx+0" -name quorlin-test "over the strip" &
    PIDS+=($!)
    other_up() {
      other=$(xdotool search --onlyvisible --classname quorlin-test 2>/dev/null | head -n1)
      [ -n "$other" ] && managed "$other"
    }
    other_gone() { [ -z "$(xdotool search --onlyvisible --classname quorlin-test 2>/dev/null)" ]; }
    strip_on_top() {
      shot "$WORK/over-$edge.png"
      same "over-$edge" "docked-$edge" "$sx $sy $sw $sh"
    }
    wait_for 10 other_up || fail "$edge: the other window did not appear"
    wait_for 10 strip_on_top || fail "$edge: the strip stayed under another window"
    kill "${PIDS[-1]}"
    wait_for 10 other_gone || fail "$edge: the other window stayed"
    pass "$edge: the strip goes back above a window mapped over it"
    # A click on the strip is taken by nothing; the cursor it leaves at the edge brings the
    # window back as a push would.
    xdotool mousemove "$cx" "$cy" click 1
  else
    xdotool mousemove "$cx" "$cy"
  fi
  wait_for 10 whole_at "$target" ||
    fail "$edge: with the cursor at $cx,$cy, the window is not back at $target:" \
      "$(shown && frame_geometry "$wid")"
  # Whole again: its client area as the screen showed it before it went.
  back_whole() {
    shot "$WORK/revealed-$edge.png"
    same "revealed-$edge" "in-sight-$edge" "$((rx + cx0)) $((ry + cy0)) $cw $ch" \
      "$((fx + cx0)) $((fy + cy0))"
  }
  wait_for 10 back_whole || fail "$edge: back at $target, but not as it was"
  xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "$edge: back, but no longer above other windows"
  pass "$edge: the cursor $how at $cx,$cy brings it back whole at $target"
  # It takes the keyboard back if it had it, and only then.
  if [ "$focused_before" = yes ]; then
    wait_for 10 focused || fail "$edge: back, but without the keyboard it had before"
  else
    ! focused || fail "$edge: back, and took the keyboard it did not have before"
  fi
  pass "$edge: back with the keyboard focus it had (had it: $focused_before)"
}

mid_x=$(((screen_w - fw) / 2))
mid_y=$(((screen_h - fh) / 2))

dock top "$mid_x" -8 "fy <= 0 && fy > -fh" $((screen_w / 2)) $((screen_h - 20)) fx 0 \
  "sy == 0 && sh <= 4 && sx == rx && sw == fw" 0 "fh - sh" "rx + fw / 2" 1 click

dock left -8 "$mid_y" "fx <= 0 && fx > -fw" $((screen_w - 20)) $((screen_h / 2)) 0 fy \
  "sx == 0 && sw <= 4 && sy == ry && sh == fh" "fw - sw" 0 0 "ry + fh / 2" push

dock right $((screen_w - fw + 8)) "$mid_y" "fx >= screen_w - fw && fx < screen_w" 20 \
  $((screen_h / 2)) "screen_w - fw" fy "sx + sw == screen_w && sw <= 4 && sy == ry && sh == fh" \
  0 0 "screen_w - 1" "ry + fh / 2" push

# Nothing else of the window was on the screen while it was out of sight: against the bare
# desktop, each shot differs inside its strip alone. The desktop is seen once the program
# has gone, when the window manager has drawn over every window of it.
stop
bare_but_strips() {
  local edge x y w h box
  shot "$WORK/bare.png"
  for edge in top left right; do
    read -r x y w h <"$WORK/strip-$edge"
    box=$(convert "$WORK/bare.png" "$WORK/docked-$edge.png" -compose difference -composite \
      -threshold 0 -format '%@' info:)
    # ImageMagick's trim box, WxH+X+Y, of what differs; an empty one when nothing does.
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    ((BASH_REMATCH[3] >= x && BASH_REMATCH[4] >= y &&
      BASH_REMATCH[3] + BASH_REMATCH[1] <= x + w &&
      BASH_REMATCH[4] + BASH_REMATCH[2] <= y + h)) || return 1
  done
}
wait_for 10 bare_but_strips || fail "more of the window than its strip was on the screen"
pass "$QUORLIN_WM: out of sight, the screen showed nothing of the window but its strip"
