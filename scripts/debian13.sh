#!/usr/bin/env bash
# Builds Quorlin on Debian 13 ("trixie", Qt 6.8) and tests it there, beside the Debian 12
# build that scripts/test.sh makes on this machine: in a Debian 13 root made from Debian's
# own packages (scripts/debian-root.sh, cached), with warnings as errors, every unit test,
# and the tests on a real X server under each window manager the Debian 12 run uses, all of
# which Debian 13 ships. The build goes to build/debian13. As root, or through sudo.
#
# The root is made the first time (about 1.7 GB, a minute or two) and then reused until its
# recipe changes.
set -euo pipefail
cd "$(dirname "$0")/.."
# debootstrap, chroot and mounts need root.
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"
root=$(scripts/debian-root.sh trixie build | tail -n1)
scripts/debian-chroot.sh "$root" --bind "$PWD" /src bash -c '
  set -euo pipefail
  cd /src
  cmake --preset debian13
  cmake --build --preset debian13
  ctest --preset debian13'
