# shellcheck shell=bash
# shellcheck disable=SC2034  # the settings here are read by docking.sh, which sources this file
# Sourced by docking.sh: KWin, KDE's compositor, with Xwayland, nested in a private Xvfb of
# the same size, and a native terminal beside the program. The pointer is Xvfb's: KWin takes
# its moves in its window as a mouse's. KWin decorates an X11 window itself, so Xwayland
# sees the pointer over the program's title bar no more than over another program.

COMES_BACK_IN_PLACE=1
NEEDED_TOOLS=(kwin_wayland Xwayland Xvfb dbus-run-session weston-terminal)

compositor_cleanup() { :; }

compositor_start() {
  SESSION="$WORK/session"
  mkdir -m 700 "$SESSION"
  : >"$WORK/displayfd"
  Xvfb -displayfd 7 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp 7>"$WORK/displayfd" \
    >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  wait_for 30 test -s "$WORK/displayfd" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  OUTER=":$(head -n1 "$WORK/displayfd")"
  wait_for 10 env DISPLAY="$OUTER" xdpyinfo >/dev/null 2>&1 || fail "Xvfb took no client"

  # The packaged binary carries a file capability that a container may not grant; a copy
  # has none. KWin takes on its own platform plugin only under its own name.
  mkdir "$WORK/kwin"
  cp "$(command -v kwin_wayland)" "$WORK/kwin/kwin_wayland"
  # KWin starts the program given it once Xwayland is up, with the displays in its
  # environment.
  printf '#!/bin/sh\nenv > %s/client.env\n' "$SESSION" >"$SESSION/started"
  chmod +x "$SESSION/started"
  # A group of its own: dbus-run-session leaves KWin running when it is ended alone.
  (exec setsid env -i PATH=/usr/bin:/bin HOME="$SESSION" XDG_RUNTIME_DIR="$SESSION" \
    DISPLAY="$OUTER" dbus-run-session -- "$WORK/kwin/kwin_wayland" --x11-display "$OUTER" --xwayland \
    --socket quorlin-kwin --width "$SCREEN_W" --height "$SCREEN_H" \
    "$SESSION/started") >"$WORK/compositor.log" 2>&1 &
  PIDS+=("-$!")
  wait_for 60 grep -qs '^DISPLAY=' "$SESSION/client.env" || fail "KWin named no X11 display"
  X_DISPLAY=$(sed -n 's/^DISPLAY=//p' "$SESSION/client.env")
  WL_DISPLAY=quorlin-kwin
  wait_for 30 env DISPLAY="$X_DISPLAY" xdpyinfo >/dev/null 2>&1 ||
    fail "Xwayland did not start on $X_DISPLAY"

  # KWin puts a new window in the middle of the screen; at 700 by 400 or so, the terminal
  # holds the middle and leaves the corners bare.
  (exec env -i PATH=/usr/bin:/bin HOME="$SESSION" XDG_RUNTIME_DIR="$SESSION" \
    WAYLAND_DISPLAY="$WL_DISPLAY" weston-terminal --shell=/bin/cat) >"$WORK/terminal.log" 2>&1 &
  PIDS+=($!)
  # Nothing else is on the screen yet, and KWin's desktop is black.
  terminal_shown() {
    local brightest
    brightest=$(env DISPLAY="$OUTER" import -window root -format '%[max]' info: 2>/dev/null)
    [ -n "$brightest" ] && [ "${brightest%.*}" -gt 0 ]
  }
  wait_for 30 terminal_shown || fail "the terminal did not open: $(cat "$WORK/terminal.log")"
  ON_NATIVE="512 450"
  ON_DESKTOP="$((SCREEN_W - 24)) $((SCREEN_H - 28))"
}

# point at <x> <y> | point slide <x0> <y0> <x1> <y1> <step>: the pointer moved as a mouse
# moves it, a few hundred events a second.
point() {
  local steps i
  case $1 in
    at) DISPLAY="$OUTER" xdotool mousemove "$2" "$3" ;;
    slide)
      local x0=$2 y0=$3 x1=$4 y1=$5 step=$6 dx dy
      dx=$((x1 > x0 ? x1 - x0 : x0 - x1))
      dy=$((y1 > y0 ? y1 - y0 : y0 - y1))
      steps=$(((dx > dy ? dx : dy) / step + 1))
      for ((i = 1; i <= steps; i++)); do
        DISPLAY="$OUTER" xdotool mousemove $((x0 + (x1 - x0) * i / steps)) \
          $((y0 + (y1 - y0) * i / steps))
        sleep 0.005
      done
      ;;
  esac
}

# place <x> <y>: the window's outer top-left there. KWin takes a request to move a window as
# one for the part the program draws, below the title bar it adds.
place() {
  local left top
  read -r left _ top _ < <(xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
  xdotool windowmove "$WID" $(($1 + left)) $(($2 + top))
}

# press, release: the left button, where the pointer is.
press() { DISPLAY="$OUTER" xdotool mousedown 1; }
release() { DISPLAY="$OUTER" xdotool mouseup 1; }

extra_cases() { :; }
