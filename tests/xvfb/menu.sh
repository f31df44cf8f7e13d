#!/usr/bin/env bash
# A right click on the real main window pops up the menu; "改变标题", a typed title and OK
# change the title as the window manager sees it.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/quorlin.sh
source "$here/../lib/quorlin.sh"
harness_begin "$1"
start_x_server

mkdir "$WORK/class"
printf '甲一\n' >"$WORK/class/quorlin.txt"
start_main "$WORK/class"
read -r x y _ _ < <(client_geometry "$WID") || fail "the main window is gone"

open_menu "$WID"
menu=$MENU
read -r mx my _ _ < <(client_geometry "$menu") || fail "the menu is gone"
read -r ax ay <<<"$MENU_AT"
[ "$mx $my" = "$((x + ax)) $((y + ay))" ] || fail "menu at $mx,$my, not at the release point"
pass "right click pops up the menu at the release point"

choose 2  # 改变标题
dialog=$(await_title_dialog) || fail "the title dialog did not open"
wait_for 10 geometry_is "$dialog" "184 250 402 71" ||
  fail "dialog client at $(client_geometry "$dialog")"
pass "title dialog with its client area at 184,250 (402x71)"

title_by_dialog "$WID" "$dialog" 'Class 3A'
pass "OK sets the main window's title"

# Cancel hides the dialog and keeps the title.
cancel_title_dialog "$dialog"
title_is "$WID" 'Class 3A' || fail "Cancel changed the title"
pass "Cancel hides the dialog and keeps the title"

# OK with an empty text box: the window system shows no title at all, not the program's name.
dialog=$(open_title_dialog "$WID")
title_by_dialog "$WID" "$dialog" ''
pass "OK with an empty text box leaves _NET_WM_NAME and WM_NAME empty"

# "访问主页" hands the completed address to the desktop's opener, once per click.
stop
opener=$(fake_opener)
PATH="$opener:$PATH" start_quorlin "$WORK/class"
WID=$(window_id 'Vennox') || fail "main window did not appear"
for _ in 1 2; do
  open_menu "$WID"
  choose 1  # 访问主页
done
wait_for 10 opened 2 || fail "opener called $(cat "$WORK/opened" 2>/dev/null)"
[ "$(sort -u "$WORK/opened")" = "http://quorlin.example.org" ] || fail "opened $(cat "$WORK/opened")"
pass "the home page goes to the desktop's opener as http://quorlin.example.org, once per click"

# The items answer the left button only. A right and a middle click on "改变标题" leave the
# menu open, so that a left click on "访问主页" then reaches it and chooses it (an item
# chosen closes the menu, and the left click would land beside it). Of the two items, the
# first holds the menu's upper quarter, the second its lower quarter.
open_menu "$WID"
read -r _ _ mw mh < <(client_geometry "$MENU") || fail "the menu is gone"
click_at "$MENU" $((mw / 2)) $((mh * 3 / 4)) 3
click_at "$MENU" $((mw / 2)) $((mh * 3 / 4)) 2
click_at "$MENU" $((mw / 2)) $((mh / 4)) 1
wait_for 10 opened 3 ||
  fail "no left click on 访问主页 after a right and a middle click on 改变标题 reached it" \
    "(opener called: $(cat "$WORK/opened"))"
wait_for 10 not_viewable "$MENU" || fail "the menu did not close after the left click"
# The program handled the left click after the others, so a dialog they had opened would
# be shown by now, as far as the window manager has mapped it.
if xdotool search --all --onlyvisible --pid "$QPID" --name '^请键入新标题$' >/dev/null; then
  fail "a right or a middle click on 改变标题 opened the title dialog"
fi
pass "right and middle clicks on an item choose nothing, a left click then chooses"

# Without any browser: the error report, above the main window, then the program ends.
stop
PATH="$WORK/none" start_quorlin "$WORK/class"
WID=$(window_id 'Vennox') || fail "main window did not appear"
open_menu "$WID"
choose 1
box=$(window_id '^Quorlin$') || fail "no error report without a browser"
# above <upper id> <lower id>: the window manager stacks the one above the other.
above() {
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep 0x |
    awk -v b="$(printf '0x%x' "$1")" -v m="$(printf '0x%x' "$2")" \
      '$0==m{seen=1} $0==b && seen{found=1} END{exit !found}'
}
wait_for 10 above "$box" "$WID" || fail "the error report is not above the main window"
answer_report "$box"
pass "no browser: the error report above the main window, exit status 1"
