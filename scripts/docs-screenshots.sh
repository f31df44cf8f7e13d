#!/usr/bin/env bash
# docs-screenshots.sh <quorlin binary> [outdir]: the pictures in the manuals (docs/manual.md,
# docs/manual.zh-CN.md) and on the front page, taken from the real program on a private Xvfb
# server with openbox, each cut to its window manager's frame. They go to docs/ unless
# another folder is named. Needs what `scripts/install-deps.sh --tests` installs, and the
# Noto CJK fonts for the Chinese text.
#
#   main-window.png          the window as it starts: "准备点名"
#   manual-name.png          a name drawn
#   manual-bad-luck.png      the draw landing on "运气不好，重来！"
#   manual-menu.png          the menu of a right click: "访问主页", "改变标题"
#   manual-title-dialog.png  "请键入新标题" with a title typed in
#   manual-new-title.png     the window with that title
#   manual-docked.png        the window dragged against the top edge of the screen
#   manual-hidden.png        the same stretch of the screen once the pointer has left
#   manual-missing-list.png  the message when the list is missing
#
# Look at every picture before committing it.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 <quorlin binary> [outdir]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "${2:-$here/../docs}"
OUTDIR=$(cd "${2:-$here/../docs}" && pwd)
fc-list :lang=zh family | grep -q 'Noto' || {
  echo "no Noto CJK font: the Chinese text would not show (apt-get install fonts-noto-cjk)" >&2
  exit 1
}
# shellcheck source=../tests/lib/harness.sh
source "$here/../tests/lib/harness.sh"
# shellcheck source=../tests/lib/x11.sh
source "$here/../tests/lib/x11.sh"
# shellcheck source=../tests/lib/quorlin.sh
source "$here/../tests/lib/quorlin.sh"
harness_begin "$1"
start_x_server

# A light grey desktop behind the menu where it reaches past the window.
xsetroot -solid '#e4e4e4'

# Keeps the pointer off every window, so that no control shows a hover state.
park_pointer() { xdotool mousemove 10 $((SCREEN_H - 10)); }

# settled <x y w h>: two pictures of the rectangle a moment apart are the same, i.e. the
# program has finished drawing it. Leaves the picture in $WORK/settled.png.
settled() {
  local geometry="${3}x${4}+${1}+${2}"
  import -window root -crop "$geometry" +repage "$WORK/before.png"
  sleep 0.2
  import -window root -crop "$geometry" +repage "$WORK/settled.png"
  compare -metric AE "$WORK/before.png" "$WORK/settled.png" null: 2>/dev/null
}

# render_area <x y w h> <file>: that part of the screen, once it holds still.
render_area() {
  wait_for 10 settled "$1" "$2" "$3" "$4" || fail "the picture for $5 kept changing"
  cp "$WORK/settled.png" "$OUTDIR/$5"
  echo "$OUTDIR/$5: ${3}x${4} at ${1},${2}"
}

# render <window id> <file>: the window in its frame, once it is fully drawn.
render() {
  local rect
  read -r -a rect < <(frame_geometry "$1") || fail "window $1 is gone"
  render_area "${rect[@]}" "$2"
}

# press_button <main id>: a click on "点", the pick button.
press_button() { click_control "$1" form1 Command1; }

# A class as a teacher would type it.
mkdir "$WORK/class"
printf '%s\n' 张伟 王芳 李娜 刘洋 陈静 杨磊 赵敏 黄晓明 周婷 吴昊 徐丽 孙浩 马超 朱琳 胡杰 \
  郭佳怡 何欣 林子涵 高远 罗一鸣 >"$WORK/class/quorlin.txt"
park_pointer
start_quorlin "$WORK/class"
main=$(window_id 'Vennox') || fail "main window did not appear"
wait_for 10 framed "$main" || fail "the main window got no frame"
render "$main" main-window.png

# A roll and its stop. The roll changes the name twenty times a second; once the picture
# has changed, the roll is going.
press_button "$main"
park_pointer
changes "$main" 10 || fail "the roll did not start"
press_button "$main"
park_pointer
settle
render "$main" manual-name.png

# The menu: a right click on the yellow area, cut together with the window around it.
open_menu "$main"
park_pointer
read -r wx wy ww wh < <(frame_geometry "$main") || fail "the main window is gone"
read -r mx my mw mh < <(client_geometry "$MENU") || fail "the menu is gone"
left=$((wx < mx ? wx : mx))
top=$((wy < my ? wy : my))
right=$((wx + ww > mx + mw ? wx + ww : mx + mw))
bottom=$((wy + wh > my + mh ? wy + wh : my + mh))
render_area "$left" "$top" $((right - left)) $((bottom - top)) manual-menu.png
xdotool key Escape
wait_for 10 not_viewable "$MENU" || fail "the menu did not close"

# A new title: "改变标题", a click in the box (the keyboard starts on "确定"), a title typed,
# "确定" (which gives the title and leaves the box open), then "取消" to close the box.
title_is() { [ "$(xdotool getwindowname "$main" 2>/dev/null)" = "$1" ]; }
dialog=$(open_title_dialog "$main")
click_control "$dialog" dialog Text1
xdotool type --delay 50 '三年级二班'
park_pointer
settle
render "$dialog" manual-title-dialog.png
click_control "$dialog" dialog OKButton
wait_for 10 title_is '三年级二班' || fail "the title did not change: [$(xdotool getwindowname "$main")]"
click_control "$dialog" dialog CancelButton
wait_for 10 gone '^请键入新标题$' || fail "the title dialog stayed"
park_pointer
render "$main" manual-new-title.png

# Docking at the top: the window dragged by its title bar against the screen's top edge, the
# pointer still on it; then the pointer away, and only the strip left. Both pictures show
# the same stretch of the screen's top.
read -r fx _ _ _ < <(frame_geometry "$main") || fail "the main window is gone"
# Eight pixels past the edge: openbox holds the window at it.
drag_frame "$main" "$fx" -8
at_top() { read -r _ fy _ _ < <(frame_geometry "$main") && ((fy <= 0)); }
wait_for 10 at_top || fail "the window was not dragged to the top edge"
read -r fx fy fw fh < <(frame_geometry "$main") || fail "the main window is gone"
area=($((fx - 40)) 0 $((fw + 80)) $((fh + 30)))
render_area "${area[@]}" manual-docked.png
strip_up() { not_viewable "$main" && [ -n "$(popup_menus)" ]; }
park_pointer
wait_for 10 strip_up || fail "with the pointer away, the docked window stayed in sight"
render_area "${area[@]}" manual-hidden.png
stop

# An empty list holds no name, so every stop of the roll lands on the bad-luck text; with
# names it does now and then.
: >"$WORK/class/quorlin.txt"
start_quorlin "$WORK/class"
main=$(window_id 'Vennox') || fail "main window did not appear on the empty list"
wait_for 10 framed "$main" || fail "the main window got no frame"
press_button "$main"
press_button "$main"
park_pointer
settle
render "$main" manual-bad-luck.png
stop

# No list: the message names the folder it looked in. A private mount of /home gives that
# folder the name a teacher's computer would show, without touching this machine's /home.
# shellcheck disable=SC2016 # the inner shell expands "$0", the program's path
(exec unshare --mount -- sh -c '
  mount -t tmpfs tmpfs /home && mkdir -p "/home/teacher/文档/Quorlin" &&
  cd "/home/teacher/文档/Quorlin" && exec "$0"' "$QUORLIN_BIN") >"$WORK/quorlin.log" 2>&1 &
QPID=$!
PIDS+=("$QPID")
box=$(window_id '^Quorlin$') || fail "no message about the missing list"
park_pointer
render "$box" manual-missing-list.png
stop
