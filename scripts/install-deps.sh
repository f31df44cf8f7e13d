#!/usr/bin/env bash
# Installs what Quorlin needs on Debian or Ubuntu, and only what is missing. Safe to run
# again. "--tests" adds what the test suite needs (a virtual X server, window managers,
# xdotool, ImageMagick, Wayland sessions: sway with Xwayland, a VNC server to move its
# pointer and a native terminal, KWin with a native terminal of its own, and mutter with
# Python's D-Bus binding to move its pointer; clang with libFuzzer, valgrind, and Google Benchmark,
# which the tests build compiles the benchmarks against so that they cannot rot) and what
# the package check needs (the desktop entry and AppStream validators, dpkg-shlibdeps,
# lintian, the launcher's xdg-user-dir), and debootstrap for the Debian roots the Debian 13
# build and the package's installs run in. "--windows" adds what the Windows build and its
# tests under wine need (mingw-w64 for 64- and 32-bit Windows, wine with its 32-bit half
# from Debian's i386 architecture, which it adds, NSIS, Qt's sources through a deb-src entry
# that scripts/windows-qt.sh adds, and the Chinese locales wine takes its code pages from).
# Elsewhere it names the packages to install by hand.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev libxcb1-dev
  fonts-noto-cjk)
tests=false
windows=false
for option in "$@"; do
  case "$option" in
    --tests) tests=true ;;
    --windows) windows=true ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
if $tests; then
  packages+=(xvfb openbox xdotool x11-utils imagemagick clang-14 libclang-rt-14-dev valgrind)
  # The desktops' window managers the docking test runs under, and the session bus they want.
  packages+=(xfwm4 metacity mutter kwin-x11 kwin-style-breeze dbus-daemon)
  packages+=(libbenchmark-dev desktop-file-utils appstream dpkg-dev lintian xdg-user-dirs)
  # The Debian 13 build and the clean roots the package is installed into.
  packages+=(debootstrap debian-archive-keyring)
  packages+=(sway xwayland wayvnc foot x11-xserver-utils python3 kwin-wayland weston
    python3-gi)
fi
if $windows; then
  packages+=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools wine wine64
    wine32:i386 libwine-dev nsis zip unzip
    dpkg-dev xz-utils locales xvfb openbox xdotool x11-utils imagemagick xclip)
fi

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "Not a Debian or Ubuntu system. Install these (or your system's equivalents):" >&2
  printf '  %s\n' "${packages[@]}" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Wine takes the Windows code page from the locale: 936 (GBK) from zh_CN, 950 (Big5) from zh_TW.
locales=()
if $windows; then
  for l in zh_CN.UTF-8 zh_TW.UTF-8; do
    locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || locales+=("$l")
  done
fi
[ ${#missing[@]} -eq 0 ] && [ ${#locales[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run as root or install sudo: ${missing[*]} ${locales[*]}" >&2; exit 1; }
  sudo=sudo
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # The compatible Windows build is tested in 32-bit wine, which Debian ships for i386.
  if $windows && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#locales[@]} -gt 0 ]; then
  echo "Generating locales: ${locales[*]}"
  for l in "${locales[@]}"; do
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  done
  $sudo locale-gen >/dev/null
fi
