#!/usr/bin/env bash
# Measures the list passes against the floor on an optimised build, in one run: prints the
# table and each pass's ratio to the floor, keeps the figures in build/bench/passes.json
# and draws docs/tick-cost.svg from them. Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
cmake --preset bench >/dev/null
cmake --build --preset bench -j2
build/bench/bench/quorlin_bench_passes --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
  --benchmark_out="$PWD/build/bench/passes.json" --benchmark_out_format=json "$@"
python3 scripts/plot-ticks.py build/bench/passes.json docs/tick-cost.svg
echo "plot: docs/tick-cost.svg"
