#!/usr/bin/env bash
# A right click on the real main window pops up the menu; "改变标题", a typed title and OK
# change the title as the window manager sees it.
source "$(dirname "$0")/lib.sh" "$1"

mkdir "$WORK/class"
printf '甲一\n' >"$WORK/class/quorlin.txt"
start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"
read -r x y _ _ < <(client_geometry "$wid")

popup_menus() {
  local id
  for id in $(xdotool search --onlyvisible --class quorlin 2>/dev/null); do
    # Qt maps its popup menus override-redirect, outside the window manager's care.
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$id"
  done
  return 0
}
xdotool mousemove $((x + 40)) $((y + 40)) click 3
menu=""
for _ in $(seq 50); do
  menu=$(popup_menus | head -n1)
  [ -n "$menu" ] && break
  sleep 0.1
done
[ -n "$menu" ] || fail "no popup menu after a right click"
read -r mx my _ _ < <(client_geometry "$menu")
[ "$mx $my" = "$((x + 40)) $((y + 40))" ] || fail "menu at $mx,$my, not at the release point"
pass "right click pops up the menu at the release point"

# Second item: 改变标题.
xdotool key Down Down Return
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
