#!/usr/bin/env bash
# A right click on the real main window pops up the menu; "改变标题", a typed title and OK
# change the title as the window manager sees it.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
harness_begin "$1"
start_x_server

# title_is <id> <title>: the window manager sees that title on the window.
title_is() { xprop -id "$1" _NET_WM_NAME | grep -qF "\"$2\""; }

mkdir "$WORK/class"
printf '甲一\n' >"$WORK/class/quorlin.txt"
start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"
read -r x y _ _ < <(client_geometry "$wid") || fail "the main window is gone"

open_menu "$wid"
menu=$MENU
read -r mx my _ _ < <(client_geometry "$menu") || fail "the menu is gone"
read -r ax ay <<<"$MENU_AT"
[ "$mx $my" = "$((x + ax)) $((y + ay))" ] || fail "menu at $mx,$my, not at the release point"
pass "right click pops up the menu at the release point"

choose 2  # 改变标题
dialog=$(window_id '^请键入新标题$') || fail "the title dialog did not open"
wait_for 10 geometry_is "$dialog" "184 250 402 71" ||
  fail "dialog client at $(client_geometry "$dialog")"
pass "title dialog with its client area at 184,250 (402x71)"

click_control "$dialog" dialog Text1
# The typing goes to whichever window has the keyboard, which the window manager hands over
# in its own time.
wait_for 10 has_keyboard "$dialog" || fail "the title dialog did not get the keyboard"
xdotool type --delay 20 'Class 3A'
click_control "$dialog" dialog OKButton
wait_for 10 title_is "$wid" 'Class 3A' || fail "title is $(xprop -id "$wid" _NET_WM_NAME)"
pass "OK sets the main window's title"

# Cancel hides the dialog and keeps the title.
click_control "$dialog" dialog CancelButton
wait_for 10 gone '^请键入新标题$' || fail "Cancel did not hide the dialog"
title_is "$wid" 'Class 3A' || fail "Cancel changed the title"
pass "Cancel hides the dialog and keeps the title"

# OK with an empty text box: the window system shows no title at all, not the program's name.
names_empty() {
  local names
  names=$(xprop -id "$1" _NET_WM_NAME WM_NAME) || return 1
  # An empty property prints as '= ""' or with nothing after the '='.
  [ "$(printf '%s\n' "$names" | grep -cE '= ("")?$')" = 2 ]
}
dialog=$(open_title_dialog "$wid")
click_control "$dialog" dialog Text1
wait_for 10 has_keyboard "$dialog" || fail "the title dialog did not get the keyboard"
xdotool key ctrl+a BackSpace
click_control "$dialog" dialog OKButton
wait_for 10 names_empty "$wid" || fail "names after an empty title: $(xprop -id "$wid" _NET_WM_NAME WM_NAME)"
pass "OK with an empty text box leaves _NET_WM_NAME and WM_NAME empty"

# "访问主页" hands the completed address to the desktop's opener, once per click.
stop
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<SCRIPT
#!/bin/sh
echo "\$@" >>"$WORK/opened"
SCRIPT
chmod +x "$WORK/bin/xdg-open"
PATH="$WORK/bin:$PATH" start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"
for _ in 1 2; do
  open_menu "$wid"
  choose 1  # 访问主页
done
opened() { [ "$(wc -l <"$WORK/opened" 2>/dev/null)" = "$1" ]; }
wait_for 10 opened 2 || fail "opener called $(cat "$WORK/opened" 2>/dev/null)"
[ "$(sort -u "$WORK/opened")" = "http://quorlin.example.org" ] || fail "opened $(cat "$WORK/opened")"
pass "the home page goes to the desktop's opener as http://quorlin.example.org, once per click"

# The items answer the left button only. A right and a middle click on "改变标题" leave the
# menu open, so that a left click on "访问主页" then reaches it and chooses it (an item
# chosen closes the menu, and the left click would land beside it). Of the two items, the
# first holds the menu's upper quarter, the second its lower quarter.
open_menu "$wid"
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
wid=$(window_id 'Vennox') || fail "main window did not appear"
open_menu "$wid"
choose 1
box=$(window_id '^Quorlin$') || fail "no error report without a browser"
# above <upper id> <lower id>: the window manager stacks the one above the other.
above() {
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep 0x |
    awk -v b="$(printf '0x%x' "$1")" -v m="$(printf '0x%x' "$2")" \
      '$0==m{seen=1} $0==b && seen{found=1} END{exit !found}'
}
wait_for 10 above "$box" "$wid" || fail "the error report is not above the main window"
keys_to "$box" key Return
wait_exit "$QPID"
[ "$EXIT_STATUS" = 1 ] || fail "exit status $EXIT_STATUS after the error report"
pass "no browser: the error report above the main window, exit status 1"
