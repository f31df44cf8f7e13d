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

# A class as a teacher would type it.
mkdir "$WORK/class"
printf '%s\n' 张伟 王芳 李娜 刘洋 陈静 杨磊 赵敏 黄晓明 周婷 吴昊 徐丽 孙浩 马超 朱琳 胡杰 \
  郭佳怡 何欣 林子涵 高远 罗一鸣 >"$WORK/class/quorlin.txt"
park_pointer
start_main "$WORK/class"
main=$WID
wait_for 10 framed "$main" || fail "the main window got no frame"
render "$main" "$OUTDIR/main-window.png"

# A roll and its stop. The roll changes the name twenty times a second; once the picture
# has changed, the roll is going.
click_pick "$main"
park_pointer
changes "$main" 10 || fail "the roll did not start"
click_pick "$main"
park_pointer
settle  # the click has reached the program
still "$main" 0.5 || fail "the roll did not stop"
render "$main" "$OUTDIR/manual-name.png"

# The menu: a right click on the yellow area, cut together with the window around it.
open_menu "$main"
park_pointer
read -r wx wy ww wh < <(frame_geometry "$main") || fail "the main window is gone"
read -r mx my mw mh < <(client_geometry "$MENU") || fail "the menu is gone"
left=$((wx < mx ? wx : mx))
top=$((wy < my ? wy : my))
right=$((wx + ww > mx + mw ? wx + ww : mx + mw))
bottom=$((wy + wh > my + mh ? wy + wh : my + mh))
render_area "$left" "$top" $((right - left)) $((bottom - top)) "$OUTDIR/manual-menu.png"
xdotool key Escape
wait_for 10 not_viewable "$MENU" || fail "the menu did not close"

# A new title: "改变标题", a click in the box (the keyboard starts on "确定"), a title typed,
# "确定" (which gives the title and leaves the box open), then "取消" to close the box.
dialog=$(open_title_dialog "$main")
click_in_title_dialog "$dialog" Text1
keys_to "$dialog" type --delay 50 '三年级二班'
park_pointer
render "$dialog" "$OUTDIR/manual-title-dialog.png"
click_in_title_dialog "$dialog" OKButton
wait_for 10 title_is "$main" '三年级二班' || fail "the title did not change: [$(xdotool getwindowname "$main")]"
cancel_title_dialog "$dialog"
park_pointer
render "$main" "$OUTDIR/manual-new-title.png"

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
render_area "${area[@]}" "$OUTDIR/manual-docked.png"
# Out of sight, the program has no window with the keyboard to settle through: what is
# waited for is the strip showing the window's bottom edge as the docked picture has it.
strip_drawn() {
  local strip sx sy sw sh
  not_viewable "$main" && strip=$(popup_menus | head -n1) && [ -n "$strip" ] || return 1
  read -r sx sy sw sh < <(client_geometry "$strip") || return 1
  screen_area "$sx" "$sy" "$sw" "$sh" "$WORK/strip.png"
  convert "$OUTDIR/manual-docked.png" -crop "${sw}x$sh+$((sx - area[0]))+$((fy + fh - sh))" \
    +repage "$WORK/edge.png"
  ! differs strip edge
}
park_pointer
wait_for 10 strip_drawn || fail "with the pointer away, no strip of the docked window's edge came"
screen_area "${area[@]}" "$OUTDIR/manual-hidden.png"
echo "$OUTDIR/manual-hidden.png: ${area[2]}x${area[3]} at ${area[0]},${area[1]}"
stop

# An empty list holds no name, so every stop of the roll lands on the bad-luck text; with
# names it does now and then.
: >"$WORK/class/quorlin.txt"
start_main "$WORK/class"
main=$WID
wait_for 10 framed "$main" || fail "the main window got no frame"
click_pick "$main"
click_pick "$main"
park_pointer
settle  # the click has reached the program
still "$main" 0.5 || fail "the roll did not stop"
render "$main" "$OUTDIR/manual-bad-luck.png"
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
render "$box" "$OUTDIR/manual-missing-list.png"
stop
