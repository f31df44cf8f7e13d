#!/usr/bin/env bash
# The real program docked in a Wayland session: sway, headless, runs it on Xwayland beside a
# native Wayland window (foot). An X11 program there reads the pointer's last position over
# its own windows once the pointer has gone elsewhere; the docking step must still see the
# pointer leave, whether it goes to the native window or to the bare desktop, and whether a
# person's mouse moves it (through a VNC server's pointer, which sway treats as one) or sway
# itself does.
#
# Sway puts an X11 window that moves itself off the screen back in the middle of it, so a
# window that the docking step hides leaves its docked place there one way or another: that
# is what is looked for. Once it has moved itself, sway no longer tells Xwayland where the
# window stands, so every case starts the program afresh.
#
# sway refuses to run as root: as root, the test runs it, the VNC server and foot as a user
# of its own, made here and removed at the end.
set -euo pipefail

QUORLIN_BIN=$(readlink -f "$1")
HERE=$(dirname "$(readlink -f "$0")")
WORK=$(mktemp -d)
chmod 711 "$WORK"
PIDS=()
MADE_USER=""

cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "$MADE_USER" ]; then
    # Xwayland, sway's child, ends after sway; userdel refuses a user with a process left.
    wait_for 30 user_removed "$MADE_USER" || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

user_removed() { ! pgrep -u "$1" >/dev/null && userdel "$1" 2>/dev/null; }

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in quorlin sway; do
    if [ -s "$WORK/$log.log" ]; then
      echo "--- $log's output:" >&2
      tail -n 30 "$WORK/$log.log" >&2
    fi
  done
  exit 1
}
pass() { echo "ok: $*"; }

# Nothing waits a fixed time for something to happen: every wait polls for a sign, with a
# deadline that only a failure reaches.
now_ms() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((t / 1000))
}
wait_for() {
  local deadline=$(($(now_ms) + $1 * 1000))
  shift
  until "$@"; do
    (($(now_ms) >= deadline)) && return 1
    sleep 0.05
  done
}

for tool in sway wayvnc foot Xwayland xhost xdotool xwininfo python3 setpriv; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --tests)"
done

# as_user <command...>: runs the command as the user the compositor belongs to, in a clean
# environment. spawn <log> <command...>: the same in the background, the command itself
# being the process ended at the close (setpriv and env exec it).
SESSION="$WORK/session"
mkdir -m 700 "$SESSION"
if [ "$(id -u)" -eq 0 ]; then
  TEST_USER=quorlinwl
  if ! id "$TEST_USER" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir "$SESSION" --shell /usr/sbin/nologin \
      "$TEST_USER" || fail "could not make the user $TEST_USER"
    MADE_USER=$TEST_USER
  fi
  chown "$TEST_USER:" "$SESSION"
  USER_PREFIX=(setpriv --reuid="$TEST_USER" --regid="$(id -g "$TEST_USER")" --init-groups)
else
  USER_PREFIX=()
fi
as_user() { "${USER_PREFIX[@]}" env -i PATH=/usr/bin:/bin HOME="$SESSION" XDG_RUNTIME_DIR="$SESSION" "$@"; }
spawn() {
  local log=$1
  shift
  (exec "${USER_PREFIX[@]}" env -i PATH=/usr/bin:/bin HOME="$SESSION" XDG_RUNTIME_DIR="$SESSION" \
    "$@") >"$log" 2>&1 &
  PIDS+=($!)
}

cat >"$SESSION/config" <<'EOF'
xwayland enable
output HEADLESS-1 resolution 1024x768 position 0 0
default_border none
default_floating_border none
# Only the pointer may tell the program it has gone, not the keyboard following it.
focus_follows_mouse no
for_window [app_id="foot"] floating enable, resize set 500 300, move position 524 468
EOF
spawn "$WORK/sway.log" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$SESSION/config"
ipc_socket() { compgen -G "$SESSION/sway-ipc.*.sock" >/dev/null; }
wait_for 30 ipc_socket || fail "sway did not start"
SWAYSOCK=$(compgen -G "$SESSION/sway-ipc.*.sock")
sway_msg() { as_user SWAYSOCK="$SWAYSOCK" swaymsg "$@"; }

# The displays sway gives its clients, as one of them sees them.
sway_msg -q "exec env > $SESSION/client.env"
wait_for 30 grep -q '^DISPLAY=' "$SESSION/client.env" || fail "sway named no X11 display"
X_DISPLAY=$(sed -n 's/^DISPLAY=//p' "$SESSION/client.env")
WL_DISPLAY=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$SESSION/client.env")
[ -n "$WL_DISPLAY" ] || fail "sway named no Wayland display"
# Xwayland admits its owner alone: the program and the tools here may run as root.
x_ready() { as_user DISPLAY="$X_DISPLAY" xhost "+si:localuser:$(id -un)" >/dev/null 2>&1; }
wait_for 30 x_ready || fail "Xwayland did not start on $X_DISPLAY"
export DISPLAY=$X_DISPLAY

# The seat's pointer: a VNC server's, which sway moves as it would a mouse.
spawn "$WORK/wayvnc.log" WAYLAND_DISPLAY="$WL_DISPLAY" wayvnc --unix-socket "$SESSION/vnc"
wait_for 30 test -S "$SESSION/vnc" || fail "wayvnc did not start: $(cat "$WORK/wayvnc.log")"
coproc POINTER { exec python3 "$HERE/pointer.py" "$SESSION/vnc"; }
PIDS+=("$POINTER_PID")
# point <command...>: a pointer.py command, once its events are sent.
point() {
  local answer
  echo "$*" >&"${POINTER[1]}"
  if ! read -r -t 30 answer <&"${POINTER[0]}" || [ "$answer" != ok ]; then
    fail "the pointer did not move: $*"
  fi
}

# A terminal that runs cat: the user's shell is nologin.
spawn "$WORK/foot.log" WAYLAND_DISPLAY="$WL_DISPLAY" foot --app-id=foot cat
foot_placed() { [[ $(sway_msg -t get_tree) == *'"app_id": "foot"'* ]]; }
wait_for 30 foot_placed || fail "foot did not open"
# foot spans x 524..1023, y 468..767; the desktop is bare elsewhere but under the program.
ON_FOOT="800 600"
ON_DESKTOP="150 600"

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n' >"$WORK/class/quorlin.txt"
mkdir -m 700 "$WORK/run"

# x_pointer: "x y" of the pointer as the X server gives it to its clients.
x_pointer() { xdotool getmouselocation 2>/dev/null | sed -n 's/^x:\([0-9-]*\) y:\([0-9-]*\) .*/\1 \2/p'; }
x_pointer_at() { [ "$(x_pointer)" = "$1 $2" ]; }

# geometry <id>: "x y width height viewable" of the window as Xwayland has it.
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} /Map State:/{m=($3 == "IsViewable")}
    END{if (x == "") exit 1; print x, y, w, h, m}'
}
# docked_at <id> <x> <y>: the window stands there, on the screen.
docked_at() {
  local g
  g=$(geometry "$1") || return 1
  read -r gx gy _ _ viewable <<<"$g"
  ((viewable && gx == $2 && gy == $3))
}
gone_from() { ! docked_at "$@"; }
in_sight() {
  local g viewable
  g=$(geometry "$1") || return 1
  read -r _ _ _ _ viewable <<<"$g"
  ((viewable))
}
# hidden_behind_strip <id> <edge>: the main window is unmapped and the program shows a strip
# outside the compositor's care, 1 to 4 pixels thick, along the given screen edge.
hidden_behind_strip() {
  local g id sx sy sw sh viewable
  g=$(geometry "$1") || return 1
  read -r _ _ _ _ viewable <<<"$g"
  ((viewable)) && return 1
  for id in $(xdotool search --all --pid "$QPID" --onlyvisible "" 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    g=$(geometry "$id") || continue
    read -r sx sy sw sh viewable <<<"$g"
    ((viewable)) || continue
    case $2 in
      top) ((sy == 0 && sh >= 1 && sh <= 4 && sw == W)) && return 0 ;;
      left) ((sx == 0 && sw >= 1 && sw <= 4 && sh == H)) && return 0 ;;
      right) ((sx + sw == 1024 && sw >= 1 && sw <= 4 && sh == H)) && return 0 ;;
    esac
  done
  return 1
}

# start: a fresh program; sets QPID, WID, and W, H (its size).
start() {
  (cd "$WORK/class" && exec env -u QT_QPA_PLATFORM DISPLAY="$X_DISPLAY" \
    WAYLAND_DISPLAY="$WL_DISPLAY" XDG_RUNTIME_DIR="$WORK/run" "$QUORLIN_BIN") \
    >"$WORK/quorlin.log" 2>&1 &
  QPID=$!
  PIDS+=("$QPID")
  main_window() {
    WID=$(xdotool search --all --pid "$QPID" --onlyvisible --name Vennox 2>/dev/null | head -n1)
    [ -n "$WID" ] && geometry "$WID" >/dev/null
  }
  wait_for 30 main_window || fail "the main window did not appear"
  read -r _ _ W H _ < <(geometry "$WID")
}
ended() { ! kill -0 "$1" 2>/dev/null; }
stop() {
  kill "$QPID"
  wait_for 30 ended "$QPID" || fail "the program did not end within 30 s of SIGTERM"
  wait "$QPID" 2>/dev/null || true
}

# dock <x> <y>: moves the window there as a person dragging it would, through sway, and
# rests the pointer in the middle of it, where the X server sees it.
dock() {
  local x=$1 y=$2
  sway_msg -q "[pid=$QPID] move position $x $y"
  wait_for 10 docked_at "$WID" "$x" "$y" || fail "sway left the window at $(geometry "$WID")"
  CX=$((x + W / 2))
  CY=$((y + H / 2))
  point at "$CX" "$CY"
  wait_for 10 x_pointer_at "$CX" "$CY" || fail "the X server has the pointer at $(x_pointer)"
}

start
stop
left_x=0
mid_x=$(((1024 - W) / 2))
mid_y=$(((768 - H) / 2))
right_x=$((1024 - W))
# The cases: where the window docks, and how the pointer leaves it for where. slide: a
# person's mouse, 6 pixels an event; sway: sway moves the pointer itself, which tells
# Xwayland of no leave at all, out over the window's last pixel.
cases=(
  "top $mid_x 0 slide $ON_FOOT"
  "top $mid_x 0 slide $ON_DESKTOP"
  "left $left_x $mid_y slide $ON_FOOT"
  "right $right_x 200 slide $ON_DESKTOP"
  "top $mid_x 0 sway $ON_DESKTOP"
)

first=1
for c in "${cases[@]}"; do
  read -r edge x y how tx ty <<<"$c"
  start
  dock "$x" "$y"
  if ((first)); then
    # A pointer resting inside is no pointer gone: the window stays through two docking
    # ticks at least (each a second apart), however long a loaded machine takes for them.
    deadline=$(($(now_ms) + 3000))
    while (($(now_ms) < deadline)); do
      docked_at "$WID" "$x" "$y" || fail "$edge: the window left with the pointer resting inside"
      sleep 0.1
    done
    pass "$edge: stays with the pointer resting inside"
    first=0
  fi
  case $how in
    slide) point slide "$CX" "$CY" "$tx" "$ty" 6 ;;
    sway)
      # Straight down out of the window, a pixel a step, then on to the target.
      sway_msg -q "seat - cursor set $CX $((y + H - 3))"
      for _ in 1 2 3 4 5 6; do sway_msg -q "seat - cursor move 0 1"; done
      sway_msg -q "seat - cursor set $tx $ty"
      ;;
  esac
  wait_for 15 gone_from "$WID" "$x" "$y" ||
    fail "$edge: the window stayed docked at $x,$y after the pointer went ($how) to $tx,$ty;" \
      "the X server gives the pointer at $(x_pointer)"
  pass "$edge: leaves its docked place when the pointer goes ($how) to $tx,$ty" \
    "(the X server still gives $(x_pointer))"
  wait_for 15 hidden_behind_strip "$WID" "$edge" ||
    fail "$edge: no strip of the window along the edge, the window at $(geometry "$WID")"
  pass "$edge: hidden, a strip of it along the edge"
  # Pushed into the screen edge beside the strip, the pointer brings it back in sight. Sway
  # maps an X11 window that comes back in the middle of the screen, whatever place the
  # program gives it, so where it comes back is reported, not checked.
  case $edge in
    top) point at "$CX" 0 ;;
    left) point at 0 "$CY" ;;
    right) point at 1023 "$CY" ;;
  esac
  wait_for 15 in_sight "$WID" ||
    fail "$edge: the pointer at the edge did not bring it back: $(geometry "$WID");" \
      "the X server gives the pointer at $(x_pointer)"
  pass "$edge: back in sight with the pointer at the edge, at $(geometry "$WID" | cut -d' ' -f1,2)"
  stop
done
