#!/usr/bin/env bash
# Installs Quorlin as a teacher's machine gets it and checks what the desktop reads: a
# release build installed into a staging folder, its desktop entry and AppStream metainfo
# validated, then the Debian package built, checked with lintian, installed on this machine
# (as root, or through sudo) and started from its menu entry on a private X server. A
# package that was not installed before is removed again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
id=org.example.quorlin

cmake --preset package
cmake --build --preset package

stage=$PWD/build/package/stage
rm -rf "$stage"
DESTDIR=$stage cmake --install build/package
desktop-file-validate "$stage/usr/share/applications/$id.desktop"
echo "desktop-file-validate: no complaints"
# No network here, and no need of one: the addresses are not fetched.
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml"
# The tree as a whole: the metainfo's desktop entry and icon are where it says.
appstreamcli validate-tree --no-net "$stage/usr"

rm -f build/package/quorlin_*.deb
(cd build/package && cpack -G DEB)
debs=(build/package/quorlin_*.deb)
deb=${debs[0]}
dpkg-deb -I "$deb"
# Errors and warnings fail the check. A warning that a package built by CPack cannot avoid
# belongs, with its reason, in an overrides file installed as
# /usr/share/lintian/overrides/quorlin; none has been needed. Info and pedantic tags are
# shown but pass: they are advice (such as the hardening flags Debian's own build helpers
# add), not faults in the package.
lintian --fail-on error,warning --display-info --pedantic "$deb"
echo "lintian: no errors or warnings"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if ! dpkg-query -W -f='${Status}' quorlin 2>/dev/null | grep -q 'install ok installed'; then
  trap '$sudo apt-get remove -y -qq quorlin >/dev/null' EXIT
fi
export DEBIAN_FRONTEND=noninteractive
# The package's dependencies may need package lists that this machine has not fetched yet.
$sudo apt-get install -y "./$deb" || { $sudo apt-get update -qq && $sudo apt-get install -y "./$deb"; }
dpkg-query -W -f='installed: ${Package} ${Version} ${Status}\n' quorlin

bash tests/xvfb/installed.sh "/usr/share/applications/$id.desktop"
