#!/usr/bin/env bash
# Start-up and memory of each Windows build under wine, beside the least Qt Widgets window
# (quorlin_minimal) built the same way: the same Qt, linked the same way, by the same
# compiler. One run on a private Xvfb server with openbox; the median time from launch to
# the mapped window and the resident memory of the wine process over RUNS starts (default
# 5), with the wine session kept running between starts, as Windows keeps its own.
#
#   scripts/bench-windows.sh             both builds (the windows and windows32 presets)
#   scripts/bench-windows.sh windows32   one
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(windows windows32)
# shellcheck source=../tests/lib/harness.sh
source tests/lib/harness.sh
# shellcheck source=../tests/lib/x11.sh
source tests/lib/x11.sh
# shellcheck source=lib/cache.sh
source scripts/lib/cache.sh
harness_begin "$ROOT/build/windows/quorlin.exe"
start_x_server

mkdir "$WORK/class"
for i in $(seq 50); do echo "学生$i"; done >"$WORK/class/quorlin.txt"
for preset in "${presets[@]}"; do
  cmake --build --preset "$preset" --target quorlin quorlin_minimal >/dev/null
  arch=win64
  [ "$preset" = windows32 ] && arch=win32
  export QUORLIN_WINEARCH=$arch
  # wrapper <exe>: a program the probe can start, that runs the Windows one under wine.
  wrapper() {
    local to="$WORK/$preset-$(basename "$1" .exe)"
    printf '#!/bin/sh\nexec "%s" "%s"\n' "$ROOT/scripts/wine-run.sh" "$1" >"$to"
    chmod +x "$to"
    echo "$to"
  }
  scripts/wine-run.sh --prefix-only
  WINEPREFIX=$(quorlin_wineprefix)
  export WINEPREFIX
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wineserver -p
  scripts/wine-run.sh cmd /c exit 0 >/dev/null 2>&1
  probe() { python3 "$ROOT/scripts/startup-probe.py" "$@" "${RUNS:-5}" --no-cpu; }
  quorlin=$(probe "$(wrapper "$ROOT/build/$preset/quorlin.exe")" "$WORK/class" Vennox no)
  minimal=$(probe "$(wrapper "$ROOT/build/$preset/quorlin_minimal.exe")" "$WORK/class" '^Minimal$' no)
  wineserver -k 2>/dev/null || true
  python3 - "$preset" "$quorlin" "$minimal" <<'PY'
import json, sys
preset, q, m = sys.argv[1], json.loads(sys.argv[2]), json.loads(sys.argv[3])
print(f"{preset:28}{'Quorlin':>12}{'minimal':>12}{'ratio':>8}")
print(f"{'launch to mapped window, ms':28}{q['map_ms']:12.1f}{m['map_ms']:12.1f}"
      f"{q['map_ms'] / m['map_ms']:8.2f}")
print(f"{'resident memory, MiB':28}{q['rss_kib'] / 1024:12.1f}{m['rss_kib'] / 1024:12.1f}"
      f"{q['rss_kib'] / m['rss_kib']:8.2f}")
print(f"(each start, ms: Quorlin {q['map_ms_all']}, minimal {m['map_ms_all']})")
PY
done
