# shellcheck shell=bash
# Where the scripts and the tests keep what is slow to make and is made once: Qt for Windows,
# the Debian roots, the wine prefix. Sourcing this file only defines functions.

# quorlin_cache: the folder QUORLIN_CACHE names, by default quorlin in the user's cache
# folder (XDG_CACHE_HOME, else ~/.cache).
quorlin_cache() { echo "${QUORLIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorlin}"; }

# quorlin_wineprefix: the wine prefix the Windows build runs in: the one QUORLIN_WINEPREFIX
# names, by default wine in the cache, or wine32 for the compatible build
# (QUORLIN_WINEARCH=win32: a 32-bit Windows 7). Whoever ends wine sessions in it (the wine
# tests do) wants a prefix that nobody else is using at the time.
quorlin_wineprefix() {
  local name=wine
  [ "${QUORLIN_WINEARCH:-}" = win32 ] && name=wine32
  echo "${QUORLIN_WINEPREFIX:-$(quorlin_cache)/$name}"
}
