#!/usr/bin/env bash
# The name label beside the bare roll's plain label, under Qt's offscreen platform: each of
# SEEDS runs (default 6) starts both in a fresh process, in turn, on the same 32,767 names
# (bench/names.py) in the same random order, and shows ROLLS rolls (default 2) of 200 names,
# a roll's worth at twenty names a second for ten seconds. Without a display server, a list
# file or another process in the way, this shows what the label itself costs, kind of name by
# kind, far more steadily than scripts/bench-roll.sh, which measures the whole roll, can. A
# report, never a verdict.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target quorlin_bench_label
BIN=build/bench/bench/quorlin_bench_label
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
python3 bench/names.py 32767 "$WORK/names.txt"
export QT_QPA_PLATFORM=offscreen
# Qt wants a runtime directory of the user's own and warns without one.
export XDG_RUNTIME_DIR=$WORK

seeds=${SEEDS:-6}
rolls=${ROLLS:-2}
# One run first, not counted: it reads the program, Qt and the fonts into the page cache.
"$BIN" plain "$WORK/names.txt" 1 200 0 >/dev/null
"$BIN" quorlin "$WORK/names.txt" 1 200 0 >/dev/null
for seed in $(seq "$seeds"); do
  for program in quorlin plain; do
    "$BIN" "$program" "$WORK/names.txt" "$rolls" 200 "$seed" | sed "s/^/$program /" >>"$WORK/results"
  done
  echo "seed $seed of $seeds done" >&2
done

python3 - "$WORK/results" <<'PY'
import collections, sys
# program roll N all T han T n fits T n wide T n
spent = collections.Counter()
shown = collections.Counter()
for line in open(sys.argv[1]):
    f = line.split()
    program, roll = f[0], int(f[2])
    spent[program, roll, "all"] += int(f[4])
    for at, kind in ((5, "han"), (8, "fits"), (11, "wide")):
        spent[program, roll, kind] += int(f[at + 1])
        shown[program, roll, kind] += int(f[at + 2])
rolls = sorted({roll for _, roll, _ in spent})
print("\nThread CPU, summed over the seeds, in ms; each kind's names counted once "
      "(both labels show the same)")
print(f"{'roll':>5}{'kind':>7}{'names':>8}{'Quorlin':>10}{'plain':>9}{'Quorlin/plain':>15}")
for roll in rolls:
    for kind in ("all", "han", "fits", "wide"):
        q, p = spent["quorlin", roll, kind] / 1e3, spent["plain", roll, kind] / 1e3
        n = (sum(shown["quorlin", roll, k] for k in ("han", "fits", "wide"))
             if kind == "all" else shown["quorlin", roll, kind])
        ratio = f"{q / p:.2f}" if p > 0 else "-"
        print(f"{roll + 1:>5}{kind:>7}{n:>8}{q:10.1f}{p:9.1f}{ratio:>15}")
print("\nhan: names of Han characters only; fits: other names that fit the plain label's "
      "448 px at 42 pt;\nwide: names wider than that, which Quorlin shrinks, breaks onto two "
      "lines or cuts and the plain label cuts at its edge")
PY
