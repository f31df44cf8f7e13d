# shellcheck shell=bash
# What the two Windows Qt builds (scripts/windows-qt.sh, scripts/windows-qt5.sh) do alike:
# fetch a Debian Qt source package and fill in what Debian's tarball leaves out. Sourcing
# this file only defines functions.

# qt_source_fetch <package=version> <work folder>: downloads the source package into the work
# folder. apt-get source needs a deb-src entry for the archive the package came from; one is
# added beside each deb entry when there is none, in a file of our own.
qt_source_fetch() {
  local spec=$1 work=$2 sudo="" f
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  if ! apt-get source --print-uris "$spec" >/dev/null 2>&1; then
    for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list.d/ubuntu.sources; do
      [ -f "$f" ] || continue
      sed 's/^Types: deb$/Types: deb-src/' "$f" | $sudo tee /etc/apt/sources.list.d/quorlin-src.sources >/dev/null
    done
    if [ -f /etc/apt/sources.list ]; then
      { grep -E '^deb ' /etc/apt/sources.list || true; } | sed 's/^deb /deb-src /' \
        | $sudo tee /etc/apt/sources.list.d/quorlin-src.list >/dev/null
    fi
    $sudo apt-get update -qq
  fi
  (cd "$work" && apt-get source --download-only -qq "$spec" 2>&1 | grep -v 'unsandboxed' || true)
}

# qt_source_wintab <qtbase source folder>: Debian's +dfsg tarballs leave out the tablet
# headers the windows plugin includes. Wine's development headers carry the same interface;
# the plugin only needs the macros for the ANSI/wide names that wine's own build defines
# elsewhere, and the calling convention the tablet code names API.
qt_source_wintab() {
  local wintab="$1/src/3rdparty/wintab" h
  mkdir -p "$wintab"
  for h in wintab.h pktdef.h; do
    {
      echo '#pragma once'
      echo '#ifndef WINELIB_NAME_AW'
      echo '#  ifdef UNICODE'
      echo '#    define WINELIB_NAME_AW(name) name##W'
      echo '#  else'
      echo '#    define WINELIB_NAME_AW(name) name##A'
      echo '#  endif'
      echo '#  define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;'
      echo '#endif'
      echo '#ifndef API'
      echo '#  define API WINAPI'
      echo '#endif'
      cat "/usr/include/wine/wine/windows/$h"
    } >"$wintab/$h"
  done
}
