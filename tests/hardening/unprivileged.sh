#!/usr/bin/env bash
# Runs test functions as a user whom file permissions bind: as root, as the user nobody.
# Exits 77 (skipped) when nobody cannot reach the test program, as under a private home.
set -euo pipefail
program=$1
shift
if [ "$(id -u)" -ne 0 ]; then
  exec "$program" "$@"
fi
if ! command -v runuser >/dev/null || ! runuser -u nobody -- test -x "$program"; then
  echo "the user nobody cannot run $program: skipped"
  exit 77
fi
exec runuser -u nobody -- env HOME=/tmp "$program" "$@"
