#!/usr/bin/env bash
# Runs every Qt Test executable of the "ci" build under valgrind's memcheck. Qt's own
# one-time allocations that stay reachable at exit are not errors; any invalid access,
# use of uninitialised memory or definite leak fails the run. The regular expression JIT is
# off: valgrind cannot follow the machine code it writes at run time.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ci
cmake --build --preset ci
cd build/ci
QT_QPA_PLATFORM=offscreen QT_ENABLE_REGEXP_JIT=0 ctest -L unit --output-on-failure -T memcheck \
  --overwrite MemoryCheckCommand=/usr/bin/valgrind \
  --overwrite "MemoryCheckCommandOptions=--error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite --track-origins=yes"
