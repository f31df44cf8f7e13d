#!/usr/bin/env bash
# Builds Qt 5.15 for 32-bit Windows, the Qt of the compatible build (Windows 7 SP1 and later,
# 32- and 64-bit: Qt 6 runs on neither Windows 7 nor 32-bit Windows). From Debian's own
# qtbase-opensource-src source package, with the i686 mingw-w64 compiler (posix threads),
# as DLLs: Core, Gui, Widgets, Test, the windows, offscreen and minimal platform plugins and
# the Vista style. Qt 5's CMake package links a static plugin's chain of private support
# libraries only by hand, so the program ships the DLLs beside itself instead. Installed
# into a cache folder named after Qt's version and this recipe; a folder already there is
# reused. Prints the folder last.
#
#   scripts/windows-qt5.sh            build if missing, print the folder
#   scripts/windows-qt5.sh --print    print the folder it would use, build nothing
#
# QUORLIN_CACHE (default ~/.cache/quorlin) holds the result.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=lib/cache.sh
source "$repo/scripts/lib/cache.sh"
# shellcheck source=lib/qtsource.sh
source "$repo/scripts/lib/qtsource.sh"

package=qtbase-opensource-src
source_version="$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)"
[ -n "$source_version" ] || source_version="$(apt-cache policy qtbase5-dev 2>/dev/null | sed -n 's/^ *Candidate: //p')"
if [ -z "$source_version" ] || [ "$source_version" = "(none)" ]; then
  echo "windows-qt5.sh: no $package source version is known to apt (scripts/install-deps.sh --windows)" >&2
  exit 1
fi
qt_version="${source_version%%+*}"
qt_version="${qt_version#*:}"
recipe_hash="$( { sed -n '/^# recipe:begin/,/^# recipe:end/p' "$0"; cat "$repo/scripts/lib/qtsource.sh"; } \
  | sha256sum | cut -c1-12)"
cache=$(quorlin_cache)
prefix="$cache/qt-$qt_version-win32-shared-$recipe_hash"

if [ "${1:-}" = "--print" ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# A build cut off earlier, of this recipe or another, is of no use now.
work="$cache/build-qt5-$qt_version-$recipe_hash"
rm -rf "$cache"/build-qt5-*
mkdir -p "$work"
qt_source_fetch "$package=$source_version" "$work"
tar -C "$work" -xf "$(ls "$work"/"${package}"_*.orig.tar.xz)"
src="$(ls -d "$work"/qtbase-everywhere-src-*)"

# recipe:begin
qt_source_wintab "$src"
# qmake's win32-g++ names the compiler by prefix only; Debian's unsuffixed i686 names point at
# the win32 thread model unless the system's alternatives say otherwise.
tools="$work/tools"
mkdir -p "$tools"
for t in gcc g++; do ln -sf "/usr/bin/i686-w64-mingw32-$t-posix" "$tools/i686-w64-mingw32-$t"; done
for t in ar ranlib windres strip objcopy nm; do ln -sf "/usr/bin/i686-w64-mingw32-$t" "$tools/i686-w64-mingw32-$t"; done
# Qt 5.15 keeps Windows 7 (_WIN32_WINNT 0x0601) as its floor. OpenGL off, with ANGLE and
# Direct2D; Qt's own FreeType stays, the offscreen platform the tests run on is built only
# with it; pkg-config off so nothing of the build machine's own libraries leaks in.
mkdir -p "$work/build"
(cd "$work/build" && "$src/configure" -prefix "$prefix" \
  -xplatform win32-g++ -device-option CROSS_COMPILE="$tools/i686-w64-mingw32-" \
  -opensource -confirm-license -release -shared -silent \
  -nomake examples -nomake tests \
  -no-opengl -no-direct2d -no-dbus -no-icu -no-fontconfig -no-pkg-config -no-vulkan \
  -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -no-libjpeg -no-gif \
  -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent \
  -no-feature-printer) >"$work/configure.log" 2>&1 \
  || { tail -40 "$work/configure.log" >&2; exit 1; }
# recipe:end
make -C "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 \
  || { grep -m5 -B2 -A10 'rror' "$work/build.log" >&2 || tail -40 "$work/build.log" >&2; exit 1; }
rm -rf "$prefix"
make -C "$work/build" install >"$work/install.log" 2>&1
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
