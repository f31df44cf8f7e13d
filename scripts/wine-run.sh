#!/usr/bin/env bash
# wine-run.sh <program.exe> [arguments]: runs a Windows program of the Windows build under
# wine, in a wine prefix of Quorlin's own (QUORLIN_WINEPREFIX, default
# ~/.cache/quorlin/wine), made on first use. CTest runs the Windows tests through it.
set -euo pipefail
# shellcheck source=lib/cache.sh
source "$(dirname "$(readlink -f "$0")")/lib/cache.sh"
WINEPREFIX=$(quorlin_wineprefix)
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
# No browser engine or .NET runtime to offer to download: nothing here uses them. No menu
# entries on the Linux desktop for the shortcuts an installer under test makes.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}"

if [ ! -f "$WINEPREFIX/.quorlin-ready" ]; then
  mkdir -p "$WINEPREFIX"
  wine wineboot --init >/dev/null 2>&1
  # Wine draws its own captions and message boxes in SimSun where a Chinese Windows would;
  # wine has no such face, so it takes the Chinese face the machine has.
  for face in SimSun NSimSun "宋体" "Microsoft YaHei" "MS Shell Dlg" "MS Shell Dlg 2" Tahoma; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v "$face" /t REG_SZ /d "Noto Sans CJK SC" /f >/dev/null 2>&1
  done
  wineserver -w
  touch "$WINEPREFIX/.quorlin-ready"
fi
exec wine "$@"
