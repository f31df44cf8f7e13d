#!/usr/bin/env bash
# Installs what is missing, builds Quorlin and starts it on the sample list in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
cd examples
exec ../build/release/src/app/quorlin
