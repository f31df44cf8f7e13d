#!/usr/bin/env bash
# Runs one fuzz target: first every kept crasher once, then fuzzing from the seed corpus
# for a bounded time. A new crasher is left in the work folder with a note on keeping it.
set -euo pipefail
target=$1 corpus=$2 regressions=$3 seconds=$4
name=$(basename "$target")
work=$(dirname "$target")/fuzz-work/$name
mkdir -p "$work/corpus" "$work/artifacts"

regression_inputs=("$regressions"/*)
if [[ -e ${regression_inputs[0]} ]]; then
  "$target" -runs=0 "${regression_inputs[@]}"
fi

# libFuzzer reports every new input it finds; the log keeps that, the output only the end.
if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$corpus" >"$work/fuzz.log" 2>&1; then
  tail -n 60 "$work/fuzz.log" >&2
  echo "$name found a fault; keep the input in $regressions/ once it is fixed:" >&2
  ls -l "$work/artifacts" >&2
  exit 1
fi
grep -E '^(#[0-9]+ +DONE|stat::)' "$work/fuzz.log" || true
