#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, replays every kept crasher, then fuzzes each target for the
# given number of seconds (default 60), both at once.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz -DQUORLIN_FUZZ_SECONDS="$seconds"
cmake --build --preset fuzz
ctest --preset fuzz
