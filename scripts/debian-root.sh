#!/usr/bin/env bash
# Makes a Debian root with debootstrap, from Debian's own packages and the mirror this
# machine's apt reads, and keeps it in a cache folder named after the release, the kind and
# this recipe. A folder already there is reused. Prints the root last. Needs root.
#
#   scripts/debian-root.sh RELEASE build   what building and testing Quorlin needs
#   scripts/debian-root.sh RELEASE clean   a bare system with no Qt, where apt meets the
#                                          package as on a teacher's machine, with only the
#                                          X server and tools that start it from its menu
#                                          entry
#   scripts/debian-root.sh --print RELEASE KIND   the root it would use, built or not
#
# QUORLIN_CACHE (default ~/.cache/quorlin) holds the roots. A build root of Debian 13 is
# about 1.7 GB and took 74 s to make on two idle cores; a clean one, about 600 MB and 40 s.
#
# scripts/debian-chroot.sh runs commands in a root with /proc, /sys and /dev mounted.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=lib/cache.sh
source "$repo/scripts/lib/cache.sh"

print=false
if [ "${1:-}" = "--print" ]; then
  print=true
  shift
fi
if [ $# -ne 2 ]; then
  echo "usage: debian-root.sh [--print] RELEASE build|clean" >&2
  exit 2
fi
release=$1
kind=$2

packages=()
case "$kind" in
  build)
    packages+=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
      libxkbcommon-dev libxcb1-dev fonts-noto-cjk libbenchmark-dev)
    # The real-display tests and the desktops' window managers they run under.
    packages+=(xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick python3 dbus-daemon
      xfwm4 metacity mutter kwin-x11 kwin-style-breeze)
    # The Debian package: made, checked and looked at as scripts/package-check.sh does.
    packages+=(dpkg-dev file lintian desktop-file-utils appstream xdg-user-dirs)
    ;;
  clean)
    # Only what tests/xvfb/installed.sh starts and drives the program with; apt brings in
    # the rest from the package's own dependencies.
    packages+=(xvfb openbox xdotool x11-utils)
    ;;
  *)
    echo "debian-root.sh: no such kind of root: $kind" >&2
    exit 2
    ;;
esac

# The folder's name changes with what goes into the root: the release, the packages and the
# steps between the recipe marks below, not with the rest of this script.
recipe_hash="$( {
  echo "$release $kind ${packages[*]}"
  sed -n '/^# recipe:begin/,/^# recipe:end/p' "$0"
} | sha256sum | cut -c1-12)"
cache=$(quorlin_cache)
folder="$cache/debian-$release-$kind-$recipe_hash"
root="$folder/root"

if $print || [ -f "$folder/.complete" ]; then
  echo "$root"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "debian-root.sh: debootstrap and chroot need root" >&2
  exit 1
fi
command -v debootstrap >/dev/null || {
  echo "debian-root.sh: debootstrap is not installed (scripts/install-deps.sh --tests)" >&2
  exit 1
}

# The mirror this machine's own apt reads Debian from.
mirror=""
for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
  [ -f "$f" ] || continue
  mirror=$(grep -vE '^[[:space:]]*#' "$f" | grep -ohE 'https?://[^ ]+/debian/?( |$)' | head -n1 \
    | tr -d ' ' || true)
  [ -n "$mirror" ] && break
done
if [ -z "$mirror" ]; then
  echo "debian-root.sh: no Debian mirror in this machine's apt sources" >&2
  exit 1
fi

# Something still mounted in a root cut off earlier would be deleted with it: /dev of this
# machine, say. Such a root is left for a person to look at.
for stale in "$cache"/debian-"$release"-"$kind"-*; do
  [ -d "$stale" ] || continue
  if findmnt -rn -o TARGET | grep -q "^$stale/"; then
    echo "debian-root.sh: $stale has something mounted in it; unmount it first" >&2
    exit 1
  fi
  rm -rf "$stale"
done
mkdir -p "$folder"

echo "Making a Debian $release root ($kind) from $mirror in $root" >&2
# recipe:begin
debootstrap --variant=minbase "$release" "$root" "$mirror" >"$folder/debootstrap.log" 2>&1 \
  || { tail -40 "$folder/debootstrap.log" >&2; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
if [ ${#packages[@]} -gt 0 ]; then
  # Packages only, no services: nothing may start in a root that is being made.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  "$repo/scripts/debian-chroot.sh" "$root" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${packages[@]}" >"$folder/apt.log" 2>&1 \
    || { tail -40 "$folder/apt.log" >&2; exit 1; }
  "$repo/scripts/debian-chroot.sh" "$root" apt-get clean
fi
# recipe:end
touch "$folder/.complete"
echo "$root"
