#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once with warnings as
# errors, once under AddressSanitizer and UndefinedBehaviorSanitizer; builds and tests
# Quorlin on Debian 13 too, in a root made from Debian's packages (scripts/debian13.sh: the
# root is made the first time only); fuzzes the list
# reader and the number conversion for a minute each (QUORLIN_FUZZ_SECONDS to change), and
# builds, installs and starts the Debian package (scripts/package-check.sh); then builds Qt
# for Windows if it is not cached (scripts/windows-qt.sh and scripts/windows-qt5.sh: 20 to
# 30 minutes each the first time), both Windows builds of Quorlin (64-bit, and the
# compatible one for Windows 7 and 32-bit Windows) with their tests and packages, and runs
# each build's tests under wine, the compatible build's in a 32-bit Windows 7 prefix: the
# unit and window tests offscreen, the program and its installer on a private X server
# each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests --windows
for preset in ci asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
scripts/debian13.sh
scripts/fuzz.sh "${QUORLIN_FUZZ_SECONDS:-60}"
scripts/package-check.sh

scripts/windows-package.sh
# Each build's wine prefix is made first, on its own (a minute the first time). Wine wants a
# display even for the offscreen tests, which may run side by side; the wine tests end the
# wine session they start in, so they run on their own afterwards.
for preset in windows windows32; do
  cmake --build --preset "$preset"
  arch=win64
  [ "$preset" = windows32 ] && arch=win32
  QUORLIN_WINEARCH=$arch xvfb-run -a scripts/wine-run.sh --prefix-only
  xvfb-run -a ctest --preset "$preset" -LE wine -j2
  ctest --preset "$preset" -L wine
done
