#!/usr/bin/env bash
# wine-run.sh <program.exe> [arguments]: runs a Windows program of the Windows build under
# wine, in a wine prefix of Quorlin's own (QUORLIN_WINEPREFIX, default
# ~/.cache/quorlin/wine), made on first use. CTest runs the Windows tests through it. With
# QUORLIN_WINEARCH=win32 the prefix is a 32-bit Windows 7 (default ~/.cache/quorlin/wine32),
# where the compatible build is tested; otherwise a 64-bit Windows 10.
# wine-run.sh --prefix-only: makes the prefix and runs nothing.
set -euo pipefail
# shellcheck source=lib/cache.sh
source "$(dirname "$(readlink -f "$0")")/lib/cache.sh"
WINEPREFIX=$(quorlin_wineprefix)
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
# No browser engine or .NET runtime to offer to download: nothing here uses them. No menu
# entries on the Linux desktop for the shortcuts an installer under test makes.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}"

# The prefix is made once, by one process: CTest starts the first tests side by side, and a
# second wine that came upon a prefix another was still making ended within milliseconds,
# before its program had run. A lock makes the others wait, and a failure says why.
init_prefix() {
  if [ "${QUORLIN_WINEARCH:-}" = win32 ]; then
    WINEARCH=win32 wine wineboot --init || return
    wine winecfg -v win7 || return
  else
    # Wine 8 plays Windows 7 unless told otherwise; the 64-bit build is for Windows 10 on.
    wine wineboot --init || return
    wine winecfg -v win10 || return
  fi
  # Wine draws its own captions and message boxes in SimSun where a Chinese Windows would;
  # wine has no such face, so it takes the Chinese face the machine has.
  for face in SimSun NSimSun "宋体" "Microsoft YaHei" "MS Shell Dlg" "MS Shell Dlg 2" Tahoma; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v "$face" /t REG_SZ /d "Noto Sans CJK SC" /f || return
  done
  wineserver -w
}
# What the prefix is made with. A 64-bit prefix made before wine's 32-bit half was installed
# has no 32-bit Windows in it, and once that half is there wine starts nothing in it ("could
# not load kernel32.dll"): such a prefix is made again.
made_with() {
  local half=no windows=win10
  [ -e /usr/lib/wine/wine ] && half=yes
  [ "${QUORLIN_WINEARCH:-}" = win32 ] && windows=win7
  echo "$(wine --version 2>/dev/null) 32-bit half: $half, ${QUORLIN_WINEARCH:-win64} $windows"
}
make_prefix() {
  local ready="$WINEPREFIX/.quorlin-ready"
  [ -f "$ready" ] && [ "$(cat "$ready")" = "$(made_with)" ] && return 0
  # Only a prefix of ours, which the mark shows, is taken down.
  if [ -f "$ready" ]; then
    find "$WINEPREFIX" -mindepth 1 -delete
  fi
  if ! init_prefix >"$WINEPREFIX.log" 2>&1; then
    echo "wine-run.sh: could not make the wine prefix $WINEPREFIX:" >&2
    cat "$WINEPREFIX.log" >&2
    return 1
  fi
  made_with >"$ready"
}
mkdir -p "$WINEPREFIX"
(
  flock 9
  make_prefix
) 9>"$WINEPREFIX.lock"
[ "${1:-}" = --prefix-only ] && exit 0
# Wine keeps every QT_ variable from Windows programs (a Linux Qt's settings would mislead a
# Windows one) and hands on WINEQT_ ones under the QT_ name: the tests' offscreen platform,
# fonts and scale reach the program only so.
for name in $(compgen -e); do
  [[ $name == QT_* ]] && export "WINE$name=${!name}"
done
# With wine's 32-bit half installed, Debian's wine starts every program through its 32-bit
# loader, which hands a 64-bit one on to another process: the program's pid would not be the
# one started, and the tests find windows by pid. The 64-bit prefix runs its programs in the
# 64-bit loader, as wine did before the 32-bit half came.
if [ "${QUORLIN_WINEARCH:-}" != win32 ] && [ -x /usr/lib/wine/wine64 ]; then
  export WINELOADER=/usr/lib/wine/wine64
  exec "$WINELOADER" "$@"
fi
exec wine "$@"
