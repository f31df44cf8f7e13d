#!/usr/bin/env bash
# layers.sh <src>: fails when a source file includes a header of its own layer's callers.
# Each layer is a library that links only the ones below it, but a header-only include
# going up would still compile; this keeps the folders the architecture.
set -euo pipefail
src=$1
# The layers each may include, its own among them.
declare -A allowed=(
  [core]="core"
  [platform]="platform core"
  [window]="window platform core"
  [app]="app window platform core"
)
status=0
for layer in "${!allowed[@]}"; do
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"${line#*:}")
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "FAIL: $file includes from $target/, above $layer/" >&2
      status=1
    fi
  done < <(grep -HE '^#include "[a-z]+/' "$src/$layer"/*.h "$src/$layer"/*.cpp 2>/dev/null || true)
done
[ "$status" -eq 0 ] && echo "ok: every include goes down the layers"
exit "$status"
