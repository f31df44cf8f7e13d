#!/usr/bin/env bash
# The roll's CPU beside its floor, in one run on a private Xvfb server with openbox: Quorlin
# rolling a list of 50 names and one of 32,767, and the bare roll window
# (bench/bareroll/main.cpp: the same names from memory into a plain label of the same font,
# from a 50 ms timer) rolling the same lists. Each case is a fresh process whose roll is
# started and stopped twice by a click on its button, ten seconds each time; the CPU is the
# time the kernel ran each of the process's threads (/proc/PID/task/*/schedstat, in
# nanoseconds: /proc/PID/stat counts in 10 ms ticks, too coarse for a window this idle) over
# the two rolls.
# ROUNDS (default 1) repeats the four cases in turn, so that a change in the machine's load
# falls on all of them alike; the table holds the sums. A report, never a verdict.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target quorlin quorlin_bare_roll
ROOT=$PWD
# shellcheck source=../tests/lib/harness.sh
source tests/lib/harness.sh
# shellcheck source=../tests/lib/x11.sh
source tests/lib/x11.sh
harness_begin build/bench/src/app/quorlin
BARE_BIN=$ROOT/build/bench/bench/quorlin_bare_roll
start_x_server

ROLL_SECONDS=10

# The lists of names: bench/names.py.
make_list() {
  python3 bench/names.py "$1" "$2"
}

# cpu_ns <pid>: how long the process's threads have run, in nanoseconds.
cpu_ns() {
  local total=0 task run _
  for task in /proc/"$1"/task/*; do
    read -r run _ <"$task/schedstat" || fail "process $1 is gone"
    total=$((total + run))
  done
  echo "$total"
}

# roll_once <window>: one click starts the roll, which is waited for until the window's
# picture changes; ten measured seconds later a second click stops it, and the picture is
# waited for until it holds still. Prints "cpu_ns wall_ms" over the measured seconds.
roll_once() {
  local id=$1 t0 c0 t1 c1
  click_at "$id" "$BUTTON_X" "$BUTTON_Y"
  changes "$id" 10 || fail "the roll did not start"
  c0=$(cpu_ns "$QPID")
  t0=$(now_ms)
  sleep "$ROLL_SECONDS"
  c1=$(cpu_ns "$QPID")
  t1=$(now_ms)
  click_at "$id" "$BUTTON_X" "$BUTTON_Y"
  wait_for 30 still "$id" 1 || fail "the roll did not stop"
  echo $((c1 - c0)) $((t1 - t0))
}

# run_case <program> <names>: one fresh process on that list, rolled twice; appends
# "program names cpu_ns wall_ms" to the results.
run_case() {
  local program=$1 names=$2 dir="$WORK/list$2" id title cpu=0 wall=0 c w
  FAIL_CONTEXT="$program, $names names"
  if [ "$program" = quorlin ]; then
    start_quorlin "$dir"
    title=Vennox
  else
    (cd "$dir" && exec "$BARE_BIN" quorlin.txt) >"$WORK/quorlin.log" 2>&1 &
    QPID=$!
    PIDS+=("$QPID")
    title='^Bare roll$'
  fi
  id=$(window_id "$title") || fail "no window"
  for _ in 1 2; do
    read -r c w < <(roll_once "$id") || fail "no figures from the roll"
    cpu=$((cpu + c))
    wall=$((wall + w))
  done
  stop
  echo "$program $names $cpu $wall" >>"$WORK/results"
  echo "$program, $names names: $((cpu / 1000000)) ms of CPU in $wall ms" >&2
}

read -r BUTTON_X BUTTON_Y < <(designed_centre form1 Command1) || fail "no place for the button"
for n in 50 32767; do
  mkdir "$WORK/list$n"
  make_list "$n" "$WORK/list$n/quorlin.txt"
done
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "${ROUNDS:-1}"); do
  for n in 50 32767; do
    run_case quorlin "$n"
    run_case bare "$n"
  done
  echo "round $round done" >&2
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$WORK/results" "${ROUNDS:-1}" <<'PY'
import collections, sys
cpu, wall = collections.Counter(), collections.Counter()
for line in open(sys.argv[1]):
    program, names, c, w = line.split()
    cpu[program, int(names)] += int(c)
    wall[program, int(names)] += int(w)
rolls = 2 * int(sys.argv[2])
print(f"\nCPU over {rolls} rolls of 10 s (time run by all threads)")
print(f"{'names':>8}{'Quorlin, ms':>14}{'bare, ms':>12}{'Quorlin, %':>13}{'bare, %':>10}"
      f"{'Quorlin/bare':>14}")
for n in (50, 32767):
    q, b = cpu["quorlin", n] / 1e6, cpu["bare", n] / 1e6
    qp, bp = 100 * q / wall["quorlin", n], 100 * b / wall["bare", n]
    ratio = f"{qp / bp:.2f}" if bp > 0 else "-"
    print(f"{n:>8,}{q:14.0f}{b:12.0f}{qp:13.2f}{bp:10.2f}{ratio:>14}")
PY
