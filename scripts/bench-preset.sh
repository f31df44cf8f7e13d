#!/usr/bin/env bash
# Opening the preset window while the roll runs, with 50 names and with 32,767, beside the
# title dialog (a window that holds no list), in one run on a private Xvfb server with
# openbox. Each of ROUNDS rounds (default 5) starts the three cases in turn, each in a fresh
# process, so that a change in the machine's load falls on all of them alike. Prints the
# medians, the ratios of the long list to the short one and the targets for them. A report,
# never a verdict: a missed target does not fail the script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target quorlin_bench_preset
# shellcheck source=../tests/lib/harness.sh
source tests/lib/harness.sh
# shellcheck source=../tests/lib/x11.sh
source tests/lib/x11.sh
harness_begin build/bench/bench/quorlin_bench_preset
start_x_server

rounds=${ROUNDS:-5}
cases=("preset 50" "preset 32767" "dialog")
# run_case <case...>: one fresh process; its JSON line on stdout.
run_case() {
  # The program writes its list into a scratch directory of its own and works there.
  (cd "$WORK" && exec "$QUORLIN_BIN" "$@") 2>>"$WORK/quorlin.log" ||
    fail "quorlin_bench_preset $* ended with status $?"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
# One round first, not counted: it reads the program, Qt and the fonts into the page cache.
for c in "${cases[@]}"; do
  # shellcheck disable=SC2086  # the case is the program's arguments
  run_case $c >/dev/null
done
for round in $(seq "$rounds"); do
  for c in "${cases[@]}"; do
    # shellcheck disable=SC2086
    run_case $c >>"$WORK/results.jsonl"
  done
  echo "round $round of $rounds done" >&2
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$WORK/results.jsonl" "$rounds" <<'PY'
import json, statistics, sys

runs = [json.loads(line) for line in open(sys.argv[1])]
keys = [("preset", 50), ("preset", 32767), ("dialog", 50)]
labels = ["preset 50", "preset 32767", "dialog"]
by_case = {k: [r for r in runs if (r["case"], r["names"]) == k] for k in keys}
med = {k: {f: statistics.median(r[f] for r in rs) for f in rs[0] if f not in ("case", "names")}
       for k, rs in by_case.items()}
short, long_ = keys[0], keys[1]


def ratio(field):
    a, b = med[long_][field], med[short][field]
    return a / b if b > 0 else None


print(f"\nOpening a window while the roll runs, medians of {sys.argv[2]} rounds "
      "(fresh process per case, cases interleaved)")
print(f"{'':24}" + "".join(f"{l:>14}" for l in labels) + f"{'32767/50':>10}")
t_ratio, m_ratio = ratio("open_ms"), ratio("rss_added_kib")
fmt = lambda x: "-" if x is None else f"{x:.2f}"
print(f"{'open to first frame, ms':24}" + "".join(f"{med[k]['open_ms']:14.1f}" for k in keys)
      + f"{fmt(t_ratio):>10}")
print(f"{'memory added, MiB':24}"
      + "".join(f"{med[k]['rss_added_kib'] / 1024:14.2f}" for k in keys) + f"{fmt(m_ratio):>10}")
print(f"{'max tick gap, ms':24}" + "".join(f"{med[k]['max_tick_gap_ms']:14.1f}" for k in keys))
print(f"{'missed steps':24}" + "".join(f"{med[k]['missed_steps']:14g}" for k in keys))

worst = max(runs, key=lambda r: r["max_tick_gap_ms"])
verdict = lambda ok: "n/a" if ok is None else "pass" if ok else "miss"
print("\nTargets")
print(f"  open time ratio 32767/50 <= 1.5:   {fmt(t_ratio):>8}  "
      f"{verdict(None if t_ratio is None else t_ratio <= 1.5)}")
print(f"  memory ratio 32767/50 <= 2:        {fmt(m_ratio):>8}  "
      f"{verdict(None if m_ratio is None else m_ratio <= 2)}")
print(f"  no tick gap over 100 ms, any run:  {worst['max_tick_gap_ms']:8.1f}  "
      f"{verdict(worst['max_tick_gap_ms'] <= 100)}  (longest: {worst['case']} {worst['names']})")

print("\nEach run")
for k, label in zip(keys, labels):
    rs = by_case[k]
    print(f"  {label:13} open ms {[round(r['open_ms'], 1) for r in rs]}")
    print(f"  {'':13} MiB     {[round(r['rss_added_kib'] / 1024, 2) for r in rs]}")
    print(f"  {'':13} gap ms  {[round(r['max_tick_gap_ms'], 1) for r in rs]}")
PY
