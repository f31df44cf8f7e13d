#!/usr/bin/env bash
# imports.sh <objdump> <program folder> <file>...: what the compatible build imports, read
# off its files with objdump -p, must be what Windows 7 SP1 has. No Windows 7 runs here: this
# check and the tests under wine set to Windows 7 stand in for one. Wine has every function
# its newest Windows has whatever version it plays, so only this check sees a function that
# Windows 7 lacks.
#
# Every DLL imported is one of the program's own files or one that Windows 7 SP1 ships
# (WINDOWS7_DLLS), and no function imported is one of those known to slip into builds and
# stop a program from starting on Windows 7 (LATER_FUNCTIONS).
set -uo pipefail
objdump=$1
folder=$2
shift 2

# The system DLLs Windows 7 SP1 ships that a Qt 5 program may import, from the DLLs each
# function below names in Microsoft's Win32 reference.
WINDOWS7_DLLS=(kernel32 user32 gdi32 advapi32 shell32 ole32 oleaut32 comdlg32 comctl32 winmm
  imm32 uxtheme dwmapi version netapi32 userenv wtsapi32 shlwapi mpr msvcrt ws2_32 dwrite
  d2d1 d3d9 d3d11 dxgi crypt32 secur32 setupapi winspool.drv iphlpapi dnsapi rpcrt4 usp10
  msimg32 ntdll)

# Functions later than Windows 7, each with the Windows that brought it, as the
# "Minimum supported client" line of its page in Microsoft's Win32 API reference
# (learn.microsoft.com) gives it. Each has slipped into MinGW or Qt builds before: a
# program that imports one does not start on Windows 7 at all ("The procedure entry point
# ... could not be located").
LATER_FUNCTIONS=(
  GetSystemTimePreciseAsFileTime   # Windows 8
  CreateFile2                      # Windows 8
  GetOverlappedResultEx            # Windows 8
  GetCurrentThreadStackLimits      # Windows 8
  PrefetchVirtualMemory            # Windows 8
  WaitOnAddress                    # Windows 8
  WakeByAddressSingle              # Windows 8
  WakeByAddressAll                 # Windows 8
  InitializeSynchronizationBarrier # Windows 8
  SetCoalescableTimer              # Windows 8
  GetPackageFamilyName             # Windows 8
  GetCurrentPackageFullName        # Windows 8
  SetDefaultDllDirectories         # Windows 8; Windows 7 only with update KB2533623
  AddDllDirectory                  # Windows 8; Windows 7 only with update KB2533623
  DiscardVirtualMemory             # Windows 8.1
  GetDpiForMonitor                 # Windows 8.1 (shcore.dll)
  SetProcessDpiAwareness           # Windows 8.1 (shcore.dll)
  SetThreadDescription             # Windows 10, 1607
  GetThreadDescription             # Windows 10, 1607
  GetDpiForWindow                  # Windows 10, 1607
  GetDpiForSystem                  # Windows 10, 1607
  GetSystemMetricsForDpi           # Windows 10, 1607
  AdjustWindowRectExForDpi         # Windows 10, 1607
  SystemParametersInfoForDpi       # Windows 10, 1607
  EnableNonClientDpiScaling        # Windows 10, 1607
  SetProcessDpiAwarenessContext    # Windows 10, 1703
  SetThreadDpiAwarenessContext     # Windows 10, 1607
)

failures=0
checked=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

own=()
for file in "$@"; do own+=("$(basename "${file,,}")"); done

for file in "$@"; do
  path="$folder/$file"
  [ -f "$path" ] || { fail "$file is not in $folder"; continue; }
  dump=$("$objdump" -p "$path") || { fail "objdump cannot read $file"; continue; }
  checked=$((checked + 1))
  # "DLL Name: KERNEL32.dll" opens each DLL's imports; the functions follow as
  # "<vma> <hint> <name>" lines ("<vma> <ordinal> <none>" for one imported by number).
  mapfile -t dlls < <(sed -n 's/^\s*DLL Name: //p' <<<"$dump")
  for dll in "${dlls[@]}"; do
    lower=${dll,,}
    base=${lower%.dll}
    if [[ $lower == api-ms-win-* || $lower == ext-ms-* ]]; then
      fail "$file imports $dll: API sets resolve on Windows 8 and later only"
    elif [[ " ${own[*]} " == *" $lower "* ]]; then
      :
    elif [[ " ${WINDOWS7_DLLS[*]} " != *" $base "* && " ${WINDOWS7_DLLS[*]} " != *" $lower "* ]]; then
      fail "$file imports $dll, which is neither the program's nor one Windows 7 ships"
    fi
  done
  imported=$(awk '/^[ \t]*DLL Name:/ {on = 1; next} on && NF >= 3 && $2 ~ /^[0-9]+$/ {print $3}' <<<"$dump")
  for function in "${LATER_FUNCTIONS[@]}"; do
    if grep -qxF "$function" <<<"$imported"; then
      fail "$file imports $function, which Windows 7 lacks"
    fi
  done
done
[ "$checked" -gt 0 ] || fail "no file was checked"
[ "$failures" -eq 0 ] || exit 1
echo "PASS: $checked files import only what Windows 7 SP1 has"
