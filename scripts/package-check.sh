#!/usr/bin/env bash
# Installs Quorlin as a teacher's machine gets it and checks what the desktop reads, on
# Debian 12 and on Debian 13, each with the package built for it: a release build installed
# into a staging folder, its desktop entry and AppStream metainfo validated, then the Debian
# package built and checked with lintian, on this machine (Debian 12) and in the Debian 13
# root of scripts/debian13.sh; then each package installed with apt into a clean root of its
# own release, made from Debian's packages (scripts/debian-root.sh, cached; each install
# goes to a layer over it that is thrown away afterwards), and started from its menu entry on
# a private X server. As root, or through sudo.
#
#   scripts/package-check.sh              both releases
#   scripts/package-check.sh --make DIR   only build and check the package, in DIR, on the
#                                          system it runs on
set -euo pipefail
cd "$(dirname "$0")/.."
id=org.example.quorlin

if [ "${1:-}" = "--make" ]; then
  build=$2
  cmake --preset package -B "$build"
  cmake --build "$build"

  stage=$PWD/$build/stage
  rm -rf "$stage"
  DESTDIR=$stage cmake --install "$build"
  desktop-file-validate "$stage/usr/share/applications/$id.desktop"
  echo "desktop-file-validate: no complaints"
  # No network here, and no need of one: the addresses are not fetched.
  appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml"
  # The tree as a whole: the metainfo's desktop entry and icon are where it says.
  appstreamcli validate-tree --no-net "$stage/usr"

  rm -f "$build"/quorlin_*.deb
  (cd "$build" && cpack -G DEB)
  debs=("$build"/quorlin_*.deb)
  dpkg-deb -I "${debs[0]}"
  # Errors and warnings fail the check. A warning that a package built by CPack cannot
  # avoid belongs, with its reason, in an overrides file installed as
  # /usr/share/lintian/overrides/quorlin; none has been needed. Info and pedantic tags are
  # shown but pass: they are advice (such as the hardening flags Debian's own build helpers
  # add), not faults in the package.
  lintian --fail-on error,warning --display-info --pedantic "${debs[0]}"
  echo "lintian: no errors or warnings"
  exit 0
fi

# debootstrap, chroot and mounts need root.
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"

# install_and_start <release> <build folder>: the package in that folder installed with apt,
# Recommends and all, into a clean root of the release, and started from its menu entry.
# The packages apt fetches are kept beside the root for the next time.
install_and_start() {
  local release=$1 build=$2 clean debs
  clean=$(scripts/debian-root.sh "$release" clean | tail -n1)
  debs=("$build"/quorlin_*.deb)
  mkdir -p "$(dirname "$clean")/archives"
  echo "Installing ${debs[0]} into a clean Debian $release"
  # shellcheck disable=SC2016  # expanded by the shell in the root
  scripts/debian-chroot.sh --scratch "$clean" --bind "$PWD" /src \
    --bind "$(dirname "$clean")/archives" /var/cache/apt/archives \
    bash -c '
      set -euo pipefail
      export DEBIAN_FRONTEND=noninteractive
      apt-get update -qq
      apt-get install -y -qq "/src/$1" >/tmp/apt.log 2>&1 || { tail -40 /tmp/apt.log >&2; exit 1; }
      dpkg-query -W -f="installed: \${Package} \${Version} \${Status}\n" quorlin
      bash /src/tests/xvfb/installed.sh "/usr/share/applications/$2.desktop"' \
    - "${debs[0]}" "$id"
}

echo "== Debian 12: built on this machine"
scripts/package-check.sh --make build/package
install_and_start bookworm build/package

echo "== Debian 13: built in its root"
root=$(scripts/debian-root.sh trixie build | tail -n1)
scripts/debian-chroot.sh "$root" --bind "$PWD" /src \
  bash /src/scripts/package-check.sh --make build/debian13-package
install_and_start trixie build/debian13-package
