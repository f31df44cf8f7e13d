#!/usr/bin/env bash
# Builds what a Windows teacher downloads, from Debian: Qt for Windows if it is not cached
# (scripts/windows-qt.sh and scripts/windows-qt5.sh), both Windows builds (the "windows" and
# "windows32" presets), then, in build/packages:
#   quorlin-<version>-setup.exe                 the installer, for every Windows from 7 SP1:
#                                               the 64-bit build on 64-bit Windows 10 and
#                                               later, the compatible build elsewhere
#   quorlin-<version>-windows10-64bit.zip       portable, 64-bit Windows 10 and 11
#   quorlin-<version>-windows7-compatible.zip   portable, every Windows from 7 SP1, 32- or
#                                               64-bit
# and prints their paths last. The 64-bit quorlin.exe links Qt 6 and the compiler's runtime
# statically: one program file. The compatible one, built against Qt 5.15, which still runs
# on Windows 7 and 32-bit Windows, has Qt's DLLs beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
scripts/windows-qt.sh >/dev/null
scripts/windows-qt5.sh >/dev/null
for preset in windows windows32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target quorlin quorlin-launcher
done

version="$(sed -n 's/^project(Quorlin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
out=build/packages
stage="$out/stage"
rm -rf "$out"
mkdir -p "$stage"

# Notepad before 2018 shows a text file only with Windows line ends.
crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }

# licence <qt version> <how Qt is in the program> <Chinese of the same> <file>: Quorlin's
# licence, with what it says of the Qt inside, in Windows' text form.
licence() {
  {
    printf '\xEF\xBB\xBF'
    cat LICENSE
    cat <<NOTE

--------------------------------------------------------------------------------
Qt

$2 (Qt Core, Qt Gui, Qt Widgets and the Windows platform plugin, version $1). Qt is not
under the MIT licence above: these parts of Qt are under the GNU Lesser General Public
License, version 3, whose text is in the folder "licences" (LGPL-3.txt, with GPL-3.txt
that it builds on).

Qt's source is Debian's $4 source package (apt-get source $4). Quorlin's source and the
scripts that build Qt and Quorlin for Windows (scripts/windows-qt.sh,
scripts/windows-qt5.sh, scripts/windows-package.sh) are published with Quorlin, so that
anyone may build Quorlin for Windows again against a changed Qt.

$3。Qt 不适用上面的 MIT 许可证，而适用 GNU 宽通用公共许可证第 3 版（LGPLv3），全文见
licences 文件夹。
NOTE
  } >"$stage/licence.unix"
  crlf "$stage/licence.unix" "$5"
  rm "$stage/licence.unix"
}

# portable <build folder> <stage folder> <files relative to the build folder...>: a build's
# program, stripped, with the licence texts.
portable() {
  local build=$1 to=$2 file strip=x86_64-w64-mingw32-strip
  shift 2
  [ "$build" = build/windows32 ] && strip=i686-w64-mingw32-strip
  mkdir -p "$to/licences"
  for file in "$@"; do
    mkdir -p "$(dirname "$to/$file")"
    case $file in
      *.exe) $strip -o "$to/$file" "$build/$file" ;;
      *) cp "$build/$file" "$to/$file" ;;
    esac
  done
  crlf /usr/share/common-licenses/LGPL-3 "$to/licences/LGPL-3.txt"
  crlf /usr/share/common-licenses/GPL-3 "$to/licences/GPL-3.txt"
}

mapfile -t compatible_runtime < build/windows32/runtime-files.txt
portable build/windows "$stage/modern" quorlin.exe quorlin-launcher.exe
licence 6.4.2 "quorlin.exe contains the Qt libraries, linked statically" \
  "quorlin.exe 静态链接了 Qt 6.4.2 的库" qt6-base "$stage/modern/LICENSE.txt"
portable build/windows32 "$stage/compatible" quorlin.exe quorlin-launcher.exe "${compatible_runtime[@]}"
licence 5.15.8 "Beside quorlin.exe are the Qt libraries, as DLLs that may be replaced" \
  "quorlin.exe 旁边的 DLL 是 Qt 5.15.8 的库，可以替换" qtbase-opensource-src \
  "$stage/compatible/LICENSE.txt"
cp resources/quorlin.ico "$stage/"
# The installer shows, before it knows which build it installs, what both say of Qt.
{
  cat "$stage/modern/LICENSE.txt"
  sed -n '/^-----/,$p' "$stage/compatible/LICENSE.txt"
} >"$stage/LICENSE.txt"

# The portable folders: the program, a sample list beside it to replace, and the licences.
zips=()
for kind in modern compatible; do
  case $kind in
    modern) name="quorlin-$version-windows10-64bit" ;;
    compatible) name="quorlin-$version-windows7-compatible" ;;
  esac
  cp -r "$stage/$kind" "$out/$name"
  rm "$out/$name/quorlin-launcher.exe"
  cp examples/quorlin.txt "$out/$name/quorlin.txt"
  (cd "$out" && zip -qr -X "$name.zip" "$name")
  zips+=("$PWD/$out/$name.zip")
done

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$PWD/$stage" \
  -DOUTFILE="$PWD/$out/quorlin-$version-setup.exe" dist/windows/quorlin.nsi

echo "$PWD/$out/quorlin-$version-setup.exe"
printf '%s\n' "${zips[@]}"
