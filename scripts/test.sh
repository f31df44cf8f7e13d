#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once with warnings as
# errors, once under AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes the list
# reader and the number conversion for a minute each (QUORLIN_FUZZ_SECONDS to change), and
# builds, installs and starts the Debian package (scripts/package-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
for preset in ci asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
scripts/fuzz.sh "${QUORLIN_FUZZ_SECONDS:-60}"
scripts/package-check.sh
