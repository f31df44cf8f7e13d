#!/usr/bin/env bash
# Builds what a Windows teacher downloads, from Debian: Qt for Windows if it is not cached
# (scripts/windows-qt.sh), Quorlin for Windows (the "windows" preset), then
#   build/windows/packages/quorlin-<version>-win64-setup.exe   the installer
#   build/windows/packages/quorlin-<version>-win64.zip         the portable folder
# and prints their paths last. quorlin.exe links Qt and the compiler's runtime statically:
# one program file that needs only what every 64-bit Windows has.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
scripts/windows-qt.sh >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target quorlin quorlin-launcher

version="$(sed -n 's/^project(Quorlin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
build=build/windows
out="$build/packages"
name="quorlin-$version-win64"
stage="$out/stage"
rm -rf "$out"
mkdir -p "$stage/licences"

# Notepad before 2018 shows a text file only with Windows line ends.
crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
x86_64-w64-mingw32-strip -o "$stage/quorlin.exe" "$build/quorlin.exe"
x86_64-w64-mingw32-strip -o "$stage/quorlin-launcher.exe" "$build/quorlin-launcher.exe"
cp resources/quorlin.ico "$stage/"
{
  printf '\xEF\xBB\xBF'
  cat LICENSE
  cat <<'NOTE'

--------------------------------------------------------------------------------
Qt

quorlin.exe contains the Qt libraries (Qt Core, Qt Gui, Qt Widgets and the Windows
platform plugin, version 6.4.2), linked statically. Qt is not under the MIT licence
above: these parts of Qt are under the GNU Lesser General Public License, version 3,
whose text is in the folder "licences" (LGPL-3.txt, with GPL-3.txt that it builds on).

Qt's source is Debian's qt6-base source package (apt-get source qt6-base). Quorlin's
source and the scripts that build Qt and Quorlin for Windows (scripts/windows-qt.sh,
scripts/windows-package.sh) are published with Quorlin, so that anyone may build
quorlin.exe again against a changed Qt.

quorlin.exe 静态链接了 Qt 6.4.2 的库。Qt 不适用上面的 MIT 许可证，而适用 GNU 宽通用
公共许可证第 3 版（LGPLv3），全文见 licences 文件夹。
NOTE
} >"$stage/LICENSE.unix"
crlf "$stage/LICENSE.unix" "$stage/LICENSE.txt"
rm "$stage/LICENSE.unix"
crlf /usr/share/common-licenses/LGPL-3 "$stage/licences/LGPL-3.txt"
crlf /usr/share/common-licenses/GPL-3 "$stage/licences/GPL-3.txt"

# The portable folder: the program, a sample list beside it to replace, and the licences.
mkdir -p "$out/$name/licences"
cp "$stage/quorlin.exe" "$stage/LICENSE.txt" "$out/$name/"
cp "$stage/licences/"*.txt "$out/$name/licences/"
cp examples/quorlin.txt "$out/$name/quorlin.txt"
(cd "$out" && rm -f "$name.zip" && zip -qr -X "$name.zip" "$name")

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$PWD/$stage" \
  -DOUTFILE="$PWD/$out/$name-setup.exe" dist/windows/quorlin.nsi

echo "$PWD/$out/$name-setup.exe"
echo "$PWD/$out/$name.zip"
