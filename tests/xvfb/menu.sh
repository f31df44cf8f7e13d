#!/usr/bin/env bash
# A right click on the real main window pops up the menu; "改变标题", a typed title and OK
# change the title as the window manager sees it.
source "$(dirname "$0")/lib.sh" "$1"

mkdir "$WORK/class"
printf '甲一\n' >"$WORK/class/quorlin.txt"
start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"
read -r x y _ _ < <(client_geometry "$wid")

open_menu "$wid"
menu=$MENU
read -r mx my _ _ < <(client_geometry "$menu")
[ "$mx $my" = "$((x + 40)) $((y + 40))" ] || fail "menu at $mx,$my, not at the release point"
pass "right click pops up the menu at the release point"

choose 2  # 改变标题
dialog=$(window_id '^请键入新标题$') || fail "the title dialog did not open"
read -r dx dy dw dh < <(client_geometry "$dialog")
[ "$dx $dy $dw $dh" = "184 250 402 71" ] || fail "dialog client at $dx $dy $dw $dh"
pass "title dialog with its client area at 184,250 (402x71)"

xdotool mousemove $((dx + 100)) $((dy + 36)) click 1
xdotool type --delay 20 'Class 3A'
xdotool mousemove $((dx + 350)) $((dy + 20)) click 1
until_true 50 bash -c "xprop -id $wid _NET_WM_NAME | grep -q '\"Class 3A\"'" ||
  fail "title is $(xprop -id "$wid" _NET_WM_NAME)"
pass "OK sets the main window's title"

# Cancel hides the dialog and keeps the title.
xdotool mousemove $((dx + 350)) $((dy + 52)) click 1
until_true 50 bash -c "! xdotool search --onlyvisible --name '^请键入新标题$' >/dev/null" ||
  fail "Cancel did not hide the dialog"
xprop -id "$wid" _NET_WM_NAME | grep -q '"Class 3A"' || fail "Cancel changed the title"
pass "Cancel hides the dialog and keeps the title"

# "访问主页" hands the completed address to the desktop's opener, once per click.
kill "$QPID"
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
until_true 50 test "$(wc -l <"$WORK/opened" 2>/dev/null)" = 2 || fail "opener called $(cat "$WORK/opened" 2>/dev/null)"
[ "$(sort -u "$WORK/opened")" = "http://quorlin.example.org" ] || fail "opened $(cat "$WORK/opened")"
pass "the home page goes to the desktop's opener as http://quorlin.example.org, once per click"

# Without any browser: the error report, above the main window, then the program ends.
kill "$QPID"
PATH="$WORK/none" start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"
open_menu "$wid"
choose 1
box=$(window_id '^Quorlin$') || fail "no error report without a browser"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep 0x)
above=$(printf '%s\n' "$stacking" | awk -v b="$(printf '0x%x' "$box")" -v m="$(printf '0x%x' "$wid")" \
  '$0==m{seen=1} $0==b && seen{print "yes"}')
[ "$above" = yes ] || fail "the error report is not above the main window"
xdotool windowactivate --sync "$box" key Return
wait_exit "$QPID"
[ "$EXIT_STATUS" = 1 ] || fail "exit status $EXIT_STATUS after the error report"
pass "no browser: the error report above the main window, exit status 1"
