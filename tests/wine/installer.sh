#!/usr/bin/env bash
# installer.sh <setup.exe> <wine-run.sh>: the Windows installer as a teacher's computer
# takes it, in a fresh wine prefix with a Chinese locale: installed silently, the build that
# Windows runs (the 64-bit one on 64-bit Windows 10 and later; the compatible one on 32-bit
# Windows, QUORLIN_WINEARCH=win32, and on 64-bit Windows 7, QUORLIN_WINDOWS=win7), the program
# started the way its shortcut starts it reports the missing list in the user's
# Documents\Quorlin, shows names once a list is there, and the uninstaller leaves nothing of
# the program but that folder and its list.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/quorlin.sh
source "$here/../lib/quorlin.sh"
# shellcheck source=../lib/wine.sh
source "$here/../lib/wine.sh"
[ -f "$1" ] || { echo "FAIL: no installer at $1: run scripts/windows-package.sh" >&2; exit 1; }
harness_begin "$1"
SETUP=$QUORLIN_BIN
# A prefix and a home of the test's own: wine links the user's Documents into the home.
export HOME="$WORK/home"
mkdir -p "$HOME"
export QUORLIN_WINEPREFIX="$WORK/prefix"
start_x_server
wine_begin "$2"
win() { LANG=$WINE_LOCALE LC_ALL=$WINE_LOCALE "$WINE_RUN" "$@"; }

# Where the build this Windows runs goes, and the registry view its uninstall entry is in.
programs="$WINEPREFIX/drive_c/Program Files/Quorlin"
expect=modern
view=/reg:64
if [ "${QUORLIN_WINEARCH:-}" = win32 ]; then
  expect=compatible
  view=/reg:32
elif [ "${QUORLIN_WINDOWS:-}" = win7 ]; then
  win winecfg -v win7 >/dev/null 2>&1 || fail "wine cannot play Windows 7"
  wineserver -w 2>/dev/null || true
  expect=compatible
  view=/reg:32
  programs="$WINEPREFIX/drive_c/Program Files (x86)/Quorlin"
fi
# machine <exe>: the processor a Windows program is for, from its PE header.
machine() {
  local pe
  pe=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  case $(od -An -tx2 -j$((pe + 4)) -N2 "$1" | tr -d ' ') in
    014c) echo x86 ;;
    8664) echo x64 ;;
    *) echo unknown ;;
  esac
}

# What of the prefix, files and registry, bears the program's name.
traces() {
  wineserver -w 2>/dev/null || true
  (cd "$WINEPREFIX" && find drive_c -iname '*quorlin*' | grep -v '/Documents/Quorlin' || true)
  grep -il quorlin "$WINEPREFIX"/*.reg | xargs -r -n1 basename || true
}
[ -z "$(traces)" ] || fail "the fresh prefix already holds Quorlin: $(traces)"

win "$SETUP" /S >"$WORK/setup.log" 2>&1 || fail "the silent install failed: $(cat "$WORK/setup.log")"
files=(quorlin.exe quorlin-launcher.exe uninstall.exe LICENSE.txt licences/LGPL-3.txt)
[ $expect = compatible ] && files+=(Qt5Core.dll Qt5Widgets.dll platforms/qwindows.dll libstdc++-6.dll)
for f in "${files[@]}"; do
  [ -f "$programs/$f" ] || fail "the installer put no $f in ${programs#"$WINEPREFIX/drive_c/"}"
done
case $expect:$(machine "$programs/quorlin.exe") in
  modern:x64 | compatible:x86) ;;
  *) fail "the $expect build was due, and the installed quorlin.exe is for $(machine "$programs/quorlin.exe")" ;;
esac
if [ $expect = modern ] && [ -e "$programs/Qt5Core.dll" ]; then
  fail "the 64-bit build came with the compatible build's DLLs"
fi
shortcut=$(find "$WINEPREFIX/drive_c/ProgramData" -name 'Quorlin 课堂点名.lnk' | head -n1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut named Quorlin 课堂点名: $(find "$WINEPREFIX/drive_c/ProgramData" -name '*.lnk')"
find "$WINEPREFIX/drive_c/users/Public" -name 'Quorlin 课堂点名.lnk' | grep -q . ||
  fail "no desktop shortcut"
# reg.exe writes in the console's code page, GBK here.
entry=$(win reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorlin' \
  /v DisplayName $view 2>/dev/null | iconv -f GBK -t UTF-8) || true
[[ $entry == *'Quorlin 课堂点名'* ]] || fail "no uninstall entry named Quorlin 课堂点名: $entry"
pass "silent install: the $expect build, Start-menu and desktop shortcuts, uninstall entry"

# The shortcut's way: start.exe opens the link. It does not wait for a program it starts
# through a link, so the program's end is seen by its processes, the launcher's and its own.
quorlin_ended() { ! pgrep -f 'Quorlin.quorlin(-launcher)?[.]exe' >/dev/null; }
start_shortcut() {
  win start /unix "$shortcut" >"$WORK/quorlin.log" 2>&1 &
  QPID=$!
  PIDS+=("$QPID")
}

start_shortcut
box=$(wine_window '^Quorlin$') || fail "no report of the missing list"
text=$(message_box_text "$box") || fail "nothing copied from the report"
path=$(printf '%s\n' "$text" | grep -o '[A-Z]:\\[^ ]*quorlin\.txt' | head -n1)
case "$path" in
  *'\Documents\Quorlin\quorlin.txt') ;;
  *) fail "the report names [$path], not the list in Documents\\Quorlin: $text" ;;
esac
keys_to "$box" key Return
wait_for 30 quorlin_ended || fail "the program went on after OK on the report"
pass "started by its shortcut: the report names $path, and the program ends after OK"

folder=$(WINEDEBUG=-all winepath -u "${path%\\quorlin.txt}" 2>/dev/null)
[ -d "$folder" ] || fail "the launcher made no folder $folder"
printf '甲一\r\n乙二\r\n丙三\r\n' | iconv -f UTF-8 -t GBK >"$folder/quorlin.txt"
start_shortcut
wid=$(wine_window 'Vennox') || fail "the main window did not appear with the list in place"
wait_for 10 decorated "$wid" || fail "the main window got no frame"
click_pick "$wid"
changes "$wid" 10 || fail "the roll shows no names"
keys_to "$wid" key alt+F4
wait_for 30 quorlin_ended || fail "the program went on after alt+F4"
pass "with a list in Documents\\Quorlin the program rolls its names"

win "$programs/uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 || fail "the silent uninstall failed"
# The uninstaller runs on from a copy of itself, so the folder is waited for.
wait_for 60 test ! -e "$programs" || fail "Program Files\\Quorlin stayed: $(ls -R "$programs")"
left=$(traces)
[ -z "$left" ] || fail "the uninstaller left: $left"
[ -f "$folder/quorlin.txt" ] || fail "the uninstaller took the user's list"
pass "uninstalled: nothing of the program is left, the user's list stays"

# On an English Windows the installer speaks English, and names the shortcuts and the entry
# as the English menu does.
wine_end_session
WINE_LOCALE=C.UTF-8
win "$SETUP" /S >"$WORK/setup.log" 2>&1 || fail "the silent install failed: $(cat "$WORK/setup.log")"
find "$WINEPREFIX/drive_c/ProgramData" -name 'Quorlin.lnk' | grep -q . ||
  fail "no Start-menu shortcut named Quorlin: $(find "$WINEPREFIX/drive_c/ProgramData" -name '*.lnk')"
entry=$(win reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorlin' \
  /v DisplayName $view 2>/dev/null) || true
[[ $entry == *'REG_SZ    Quorlin'* && $entry != *'课堂'* ]] || fail "the uninstall entry is: $entry"
win "$programs/uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 || fail "the silent uninstall failed"
wait_for 60 test ! -e "$programs" || fail "Program Files\\Quorlin stayed"
left=$(traces)
[ -z "$left" ] || fail "the uninstaller left: $left"
pass "on an English Windows: shortcut and uninstall entry named Quorlin, removed again"
