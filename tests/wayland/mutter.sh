# shellcheck shell=bash
# shellcheck disable=SC2034  # the settings here are read by docking.sh, which sources this file
# Sourced by docking.sh: mutter, GNOME's compositor, headless, with Xwayland, and a native
# terminal maximized under the program. The pointer is mutter's own, moved through its
# remote desktop D-Bus service as a mouse moves it. No tool reports where mutter puts a
# native window, so the terminal covers the screen, and every case leaves for it.

COMES_BACK_IN_PLACE=1
NEEDED_TOOLS=(mutter dbus-daemon foot Xwayland /usr/bin/python3)

compositor_cleanup() { :; }

compositor_start() {
  /usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null ||
    fail "python3-gi is not installed (scripts/install-deps.sh --tests)"
  # A bus of its own, and a clean environment whose home and runtime folder are the test's,
  # so that no setting of the machine's user reaches mutter.
  SESSION="$WORK/session"
  mkdir -m 700 "$SESSION"
  dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >"$WORK/dbus.log" 2>&1 &
  PIDS+=($!)
  wait_for 30 test -s "$WORK/bus" || fail "dbus-daemon did not start: $(cat "$WORK/dbus.log")"
  BUS=$(head -n1 "$WORK/bus")
  spawn() {
    local log=$1
    shift
    (exec env -i PATH=/usr/bin:/bin HOME="$SESSION" XDG_RUNTIME_DIR="$SESSION" \
      DBUS_SESSION_BUS_ADDRESS="$BUS" "$@") >"$log" 2>&1 &
    PIDS+=($!)
  }

  WL_DISPLAY=wayland-quorlin
  spawn "$WORK/compositor.log" mutter --headless --wayland --virtual-monitor "${SCREEN_W}x${SCREEN_H}" \
    --wayland-display="$WL_DISPLAY"
  x_named() { grep -q 'Using public X11 display :[0-9]*' "$WORK/compositor.log"; }
  wait_for 30 x_named || fail "mutter named no X11 display"
  X_DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$WORK/compositor.log" |
    head -n1)
  x_auth() { compgen -G "$SESSION/.mutter-Xwaylandauth.*" >/dev/null; }
  wait_for 30 x_auth || fail "mutter made no X authority file"
  XAUTHORITY=$(compgen -G "$SESSION/.mutter-Xwaylandauth.*" | head -n1)
  export XAUTHORITY
  wm_running() {
    DISPLAY=$X_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
  }
  wait_for 30 wm_running || fail "mutter does not manage X11 windows on $X_DISPLAY"

  coproc POINTER { exec env DBUS_SESSION_BUS_ADDRESS="$BUS" /usr/bin/python3 \
    "$HERE/mutter-pointer.py" "$SCREEN_W" "$SCREEN_H"; }
  PIDS+=("$POINTER_PID")
  point home

  # Its window is on the screen once mutter puts its surface on the output, which the
  # protocol log says.
  spawn "$WORK/foot.log" WAYLAND_DISPLAY="$WL_DISPLAY" WAYLAND_DEBUG=client foot --app-id=foot \
    --maximized cat
  foot_shown() { grep -q 'wl_surface@[0-9]*\.enter(wl_output' "$WORK/foot.log"; }
  wait_for 30 foot_shown || fail "foot did not open: $(grep -v '^\[' "$WORK/foot.log" | tail -n 5)"
  ON_NATIVE="800 600"
  ON_DESKTOP=""
}

# point <command...>: a mutter-pointer.py command, once its events are sent.
point() { pointer_command "$@"; }

# place <x> <y>: the window's outer top-left there. mutter takes a request to move a window
# as one for the part the program draws, below the title bar it adds.
place() {
  local left top
  read -r left _ top _ < <(xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
  xdotool windowmove "$WID" $(($1 + left)) $(($2 + top))
}

# press, release: the left button, where the pointer is.
press() { point down; }
release() { point up; }

extra_cases() { :; }
