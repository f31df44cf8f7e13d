# shellcheck shell=bash
# shellcheck disable=SC2034  # the settings here are read by docking.sh, which sources this file
# Sourced by docking.sh: sway, headless, with Xwayland, and foot beside the program. The
# seat's pointer is a VNC server's, which sway moves as it would a mouse.
#
# Sway puts an X11 window that moves itself off the screen back in the middle of it, and
# maps an X11 window that comes back in the middle too, whatever place the program gives
# it: where the window comes back is reported, not checked. Once it has moved itself, sway
# no longer tells Xwayland where the window stands, so every case starts the program afresh.
#
# sway refuses to run as root: as root, the compositor, the VNC server and foot run as a
# user of their own, made here and removed at the end.

COMES_BACK_IN_PLACE=0
NEEDED_TOOLS=(sway wayvnc foot Xwayland xhost python3 setpriv)
MADE_USER=""

user_removed() { ! pgrep -u "$1" >/dev/null && userdel "$1" 2>/dev/null; }
compositor_cleanup() {
  if [ -n "$MADE_USER" ]; then
    # Xwayland, sway's child, ends after sway; userdel refuses a user with a process left.
    wait_for 30 user_removed "$MADE_USER" || true
  fi
}

# as_user <command...>: runs the command as the user the compositor belongs to, in a clean
# environment. spawn <log> <command...>: the same in the background, the command itself
# being the process ended at the close (setpriv and env exec it).
as_user() { "${USER_PREFIX[@]}" env -i PATH=/usr/bin:/bin HOME="$SESSION" XDG_RUNTIME_DIR="$SESSION" "$@"; }
spawn() {
  local log=$1
  shift
  (exec "${USER_PREFIX[@]}" env -i PATH=/usr/bin:/bin HOME="$SESSION" XDG_RUNTIME_DIR="$SESSION" \
    "$@") >"$log" 2>&1 &
  PIDS+=($!)
}
sway_msg() { as_user SWAYSOCK="$SWAYSOCK" swaymsg "$@"; }

compositor_start() {
  SESSION="$WORK/session"
  mkdir -m 700 "$SESSION"
  if [ "$(id -u)" -eq 0 ]; then
    local test_user=quorlinwl
    if ! id "$test_user" >/dev/null 2>&1; then
      useradd --system --no-create-home --home-dir "$SESSION" --shell /usr/sbin/nologin \
        "$test_user" || fail "could not make the user $test_user"
      MADE_USER=$test_user
    fi
    chown "$test_user:" "$SESSION"
    USER_PREFIX=(setpriv --reuid="$test_user" --regid="$(id -g "$test_user")" --init-groups)
  else
    USER_PREFIX=()
  fi

  cat >"$SESSION/config" <<CONFIG
xwayland enable
output HEADLESS-1 resolution ${SCREEN_W}x${SCREEN_H} position 0 0
default_border none
default_floating_border none
# Only the pointer may tell the program it has gone, not the keyboard following it.
focus_follows_mouse no
for_window [app_id="foot"] floating enable, resize set 500 300, move position $((SCREEN_W - 500)) $((SCREEN_H - 300))
CONFIG
  spawn "$WORK/compositor.log" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$SESSION/config"
  ipc_socket() { compgen -G "$SESSION/sway-ipc.*.sock" >/dev/null; }
  wait_for 30 ipc_socket || fail "sway did not start"
  SWAYSOCK=$(compgen -G "$SESSION/sway-ipc.*.sock")

  # The displays sway gives its clients, as one of them sees them.
  sway_msg -q "exec env > $SESSION/client.env"
  wait_for 30 grep -q '^DISPLAY=' "$SESSION/client.env" || fail "sway named no X11 display"
  X_DISPLAY=$(sed -n 's/^DISPLAY=//p' "$SESSION/client.env")
  WL_DISPLAY=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$SESSION/client.env")
  [ -n "$WL_DISPLAY" ] || fail "sway named no Wayland display"
  # Xwayland admits its owner alone: the program and the tools here may run as root.
  x_ready() { as_user DISPLAY="$X_DISPLAY" xhost "+si:localuser:$(id -un)" >/dev/null 2>&1; }
  wait_for 30 x_ready || fail "Xwayland did not start on $X_DISPLAY"

  spawn "$WORK/wayvnc.log" WAYLAND_DISPLAY="$WL_DISPLAY" wayvnc --unix-socket "$SESSION/vnc"
  wait_for 30 test -S "$SESSION/vnc" || fail "wayvnc did not start: $(cat "$WORK/wayvnc.log")"
  coproc POINTER { exec python3 "$HERE/pointer.py" "$SESSION/vnc"; }
  PIDS+=("$POINTER_PID")

  # A terminal that runs cat: the user's shell is nologin.
  spawn "$WORK/foot.log" WAYLAND_DISPLAY="$WL_DISPLAY" foot --app-id=foot cat
  foot_placed() { [[ $(sway_msg -t get_tree) == *'"app_id": "foot"'* ]]; }
  wait_for 30 foot_placed || fail "foot did not open"
  # foot fills the screen's bottom-right 500x300; the desktop is bare elsewhere but under the
  # program.
  ON_NATIVE="$((SCREEN_W - 224)) $((SCREEN_H - 168))"
  ON_DESKTOP="150 $((SCREEN_H - 168))"
}

# point <command...>: a pointer.py command, once its events are sent.
point() { pointer_command "$@"; }

# place <x> <y>: the window's outer top-left there, as a person dragging it would leave it.
place() { sway_msg -q "[pid=$QPID] move position $1 $2"; }

# A case of its own: sway moves the pointer itself, which tells Xwayland of no leave at all,
# out over the window's last pixel: straight down out of the window, a pixel a step, then
# on to the target.
extra_cases() { echo "top $MID_X 0 by_sway $ON_DESKTOP"; }
leave_by_sway() {
  sway_msg -q "seat - cursor set $CX $((DOCK_Y + H - 3))"
  for _ in 1 2 3 4 5 6; do sway_msg -q "seat - cursor move 0 1"; done
  sway_msg -q "seat - cursor set $1 $2"
}
