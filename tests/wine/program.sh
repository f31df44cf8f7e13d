#!/usr/bin/env bash
# program.sh <quorlin.exe> <wine-run.sh>: the Windows program under wine on a private Xvfb
# with openbox, in a Chinese locale: title, stays on top, roll and stop; lists in the
# system's code page (GBK under 936, Big5 under 950), UTF-8 and UTF-16 show their names; the
# missing-list report names the full Windows path and the program ends after OK; the menu,
# the title dialog and an empty title; the home page handed to the system's browser opener.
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
start_x_server
wine_begin "$2"

# list <folder> <encoding> <names...>: quorlin.txt in that folder, one name a line with
# Windows line ends, in iconv's encoding (UTF-16LE gets its byte order mark, as Notepad
# writes it).
list() {
  local folder=$1 encoding=$2
  shift 2
  mkdir -p "$folder"
  {
    [ "$encoding" = UTF-16LE ] && printf '\xff\xfe'
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t "$encoding"
  } >"$folder/quorlin.txt"
}

# names_picture <folder> <picture>: the preset window's picture, which shows every line of
# the list with its number, taken with the program started in that folder.
names_picture() {
  local form
  start_main "$1"
  form=$(open_preset_window "$WID")
  wait_for 10 still "$form" 0.3 || fail "the preset window did not settle for $1"
  picture "$form" "$2"
  stop
}

echo "== title, stays on top, roll and stop"
list "$WORK/class" UTF-8 甲一 乙二 丙三 丁四 戊五 己六 庚七 辛八
start_main "$WORK/class"
title_and_on_top "$WID"
roll_and_stop "$WID"
stop

echo "== lists in each encoding show their names"
# The names as UTF-8 and in the system's code page draw the same picture, and another list
# draws another: the picture shows the names, not boxes for characters the font lacks.
simplified=(李四 王小明 张伟)
list "$WORK/utf8" UTF-8 "${simplified[@]}"
list "$WORK/gbk" GBK "${simplified[@]}"
list "$WORK/utf16" UTF-16LE "${simplified[@]}"
list "$WORK/other" UTF-8 赵六 钱七七 孙八
names_picture "$WORK/utf8" utf8
names_picture "$WORK/other" other
differs utf8 other || fail "two lists of other names drew the same picture"
names_picture "$WORK/gbk" gbk
differs utf8 gbk && fail "a GBK list under code page 936 does not show its names"
pass "a GBK list shows its names under code page 936"
names_picture "$WORK/utf16" utf16
differs utf8 utf16 && fail "a UTF-16 list does not show its names"
pass "UTF-8 and UTF-16 lists show their names"

traditional=(陳大文 林小明 黃美玲)
list "$WORK/utf8-tw" UTF-8 "${traditional[@]}"
list "$WORK/big5" BIG5 "${traditional[@]}"
wine_end_session
WINE_LOCALE=zh_TW.UTF-8
names_picture "$WORK/utf8-tw" utf8-tw
names_picture "$WORK/big5" big5
differs utf8-tw big5 && fail "a Big5 list under code page 950 does not show its names"
pass "a Big5 list shows its names under code page 950"
wine_end_session
WINE_LOCALE=zh_CN.UTF-8

echo "== the missing list"
mkdir "$WORK/empty"
start_quorlin "$WORK/empty"
box=$(window_id '^Quorlin$') || fail "no report of the missing list"
text=$(message_box_text "$box") || fail "nothing copied from the report"
expected=$(windows_path "$WORK/empty/quorlin.txt")
printf '%s\n' "$text" | grep -qF "$expected" || fail "the report does not name $expected: $text"
answer_report "$box"
pass "the report names $expected, and the program ends after OK"

echo "== the menu, the title dialog and the home page"
opener=$(fake_opener)
PATH="$opener:$PATH" start_quorlin "$WORK/class"
WID=$(window_id 'Vennox') || fail "main window did not appear"
# Wine draws the dialog's frame itself: the window manager takes it in without one.
dialog=$(open_title_dialog "$WID")
title_by_dialog "$WID" "$dialog" 'Class 3A'
pass "the menu's title dialog sets the title"
title_by_dialog "$WID" "$dialog" ''
pass "OK with an empty text box leaves the title bar empty"
cancel_title_dialog "$dialog"
open_menu "$WID"
choose 1  # 访问主页
wait_for 30 opened 1 || fail "the system's opener was handed $(cat "$WORK/opened" 2>/dev/null)"
# Windows hands the opener the address in its canonical form, with the root's slash.
case "$(cat "$WORK/opened")" in
  http://quorlin.example.org | http://quorlin.example.org/) ;;
  *) fail "opened $(cat "$WORK/opened")" ;;
esac
pass "the home page goes to the system's browser opener"
stop
