#!/usr/bin/env bash
# Start-up, memory and CPU of the real program beside a minimal Qt Widgets window (one label,
# one button) from the same optimised build, in one run on a private Xvfb server with
# openbox: median time from launch to the mapped window and resident memory over RUNS starts
# (default 5), CPU over ten seconds idle and, for Quorlin, ten seconds rolling a 50-name list.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
cmake --preset bench >/dev/null
cmake --build --preset bench -j2
ROOT=$PWD
# shellcheck source=../tests/lib/harness.sh
source tests/lib/harness.sh
# shellcheck source=../tests/lib/x11.sh
source tests/lib/x11.sh
harness_begin build/bench/src/app/quorlin
start_x_server

mkdir "$WORK/class"
for i in $(seq 50); do echo "学生$i"; done >"$WORK/class/quorlin.txt"
probe() { python3 "$ROOT/scripts/startup-probe.py" "$@" "${RUNS:-5}"; }
quorlin=$(probe "$QUORLIN_BIN" "$WORK/class" Vennox yes)
minimal=$(probe "$ROOT/build/bench/bench/quorlin_minimal" "$WORK/class" '^Minimal$' no)
python3 - "$quorlin" "$minimal" <<'PY'
import json, sys
q, m = json.loads(sys.argv[1]), json.loads(sys.argv[2])
print(f"{'':28}{'Quorlin':>12}{'minimal':>12}{'ratio':>8}")
print(f"{'launch to mapped window, ms':28}{q['map_ms']:12.1f}{m['map_ms']:12.1f}"
      f"{q['map_ms'] / m['map_ms']:8.2f}")
print(f"{'resident memory, MiB':28}{q['rss_kib'] / 1024:12.1f}{m['rss_kib'] / 1024:12.1f}"
      f"{q['rss_kib'] / m['rss_kib']:8.2f}")
print(f"{'CPU idle 10 s, % of a core':28}{q['idle_cpu_pct']:12.2f}{m['idle_cpu_pct']:12.2f}")
print(f"{'CPU rolling 10 s, % of core':28}{q['rolling_cpu_pct']:12.2f}{'-':>12}")
print(f"(each start, ms: Quorlin {q['map_ms_all']}, minimal {m['map_ms_all']})")
PY
