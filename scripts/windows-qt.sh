#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static: Core, Gui, Widgets, Test and the windows platform
# plugin) from Debian's own qt6-base source package, the same version as the installed host
# tools (moc, uic, rcc), and installs it into a cache folder named after Qt's version and
# this recipe. A folder already there is reused. Prints the folder last.
#
#   scripts/windows-qt.sh            build if missing, print the folder
#   scripts/windows-qt.sh --print    print the folder it would use, build nothing
#
# QUORLIN_CACHE (default ~/.cache/quorlin) holds the result. The first build takes about
# 20 to 30 minutes on two cores; the installed Qt is about 100 MB.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=lib/cache.sh
source "$repo/scripts/lib/cache.sh"
# shellcheck source=lib/qtsource.sh
source "$repo/scripts/lib/qtsource.sh"

host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)"
if [ -z "$host_version" ]; then
  echo "windows-qt.sh: qt6-base-dev-tools is not installed (scripts/install-deps.sh --windows)" >&2
  exit 1
fi
qt_version="${host_version%%+*}"
qt_version="${qt_version#*:}"
# The cache's name changes with what goes into Qt (the lines between the recipe marks, the
# source helpers and the toolchain file), not with the rest of this script.
recipe_hash="$( { sed -n '/^# recipe:begin/,/^# recipe:end/p' "$0"; cat "$repo/scripts/lib/qtsource.sh" \
  "$repo/cmake/mingw-w64-x86_64.cmake"; } | sha256sum | cut -c1-12)"
cache=$(quorlin_cache)
prefix="$cache/qt-$qt_version-win64-static-$recipe_hash"

if [ "${1:-}" = "--print" ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# A build cut off earlier, of this recipe or another, is of no use now.
work="$cache/build-qt-$qt_version-$recipe_hash"
rm -rf "$cache"/build-qt-*
mkdir -p "$work"
qt_source_fetch "qt6-base=$host_version" "$work"
tarball="$(ls "$work"/qt6-base_*.orig.tar.xz)"
tar -C "$work" -xf "$tarball"
src="$(ls -d "$work"/qtbase-everywhere-src-*)"

# recipe:begin
qt_source_wintab "$src"

# OpenGL off through its input (FEATURE_opengl=OFF leaves dynamicgl on, which does not
# compile); direct2d stays, DirectWrite fonts need it; Qt's own FreeType stays, the offscreen
# platform the tests run on is built only with it; pkg-config off so nothing of the build
# machine's own libraries leaks into a Windows build.
cmake -G Ninja -S "$src" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DINPUT_opengl=no \
  -DFEATURE_pkg_config=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_fontconfig=OFF -DFEATURE_glib=OFF \
  -DFEATURE_sql_sqlite=OFF \
  >"$work/configure.log" 2>&1 \
  || { tail -40 "$work/configure.log" >&2; exit 1; }
# recipe:end
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 \
  || { grep -m5 -B2 -A10 'error' "$work/build.log" >&2 || tail -40 "$work/build.log" >&2; exit 1; }
rm -rf "$prefix"
cmake --install "$work/build" >"$work/install.log" 2>&1
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
