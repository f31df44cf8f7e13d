# Shared by the tests that drive the real binary on a real X server (Xvfb + openbox).
# Source it with the binary's path as $1. It starts a private server, a window manager and
# a scratch directory, and tears them down on exit.
set -euo pipefail

QUORLIN_BIN=$(readlink -f "$1")
WORK=$(mktemp -d)
PIDS=()

cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$WORK/quorlin.log" ]; then
    echo "--- the program's output:" >&2
    tail -n 80 "$WORK/quorlin.log" >&2
  fi
  exit 1
}
pass() { echo "ok: $*"; }

# A free display number chosen by the server itself.
Xvfb -displayfd 7 -screen 0 "${SCREEN_SIZE:-1024x768x24}" -nolisten tcp 7>"$WORK/displayfd" \
  >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do
  [ -s "$WORK/displayfd" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$WORK/displayfd")"
[ "$DISPLAY" != ":" ] || fail "Xvfb did not start"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

openbox >"$WORK/openbox.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# until_true <tries> <command...>: polls a condition every 0.1 s.
until_true() {
  local tries=$1; shift
  for _ in $(seq "$tries"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# start_quorlin <dir> [name]: runs the program (optionally through a link of that name) in
# dir; sets QPID.
start_quorlin() {
  local dir=$1 name=${2:-quorlin}
  if [ "$name" != quorlin ]; then ln -sf "$QUORLIN_BIN" "$WORK/$name"; fi
  local bin="$QUORLIN_BIN"
  [ "$name" = quorlin ] || bin="$WORK/$name"
  (cd "$dir" && exec "$bin") >"$WORK/quorlin.log" 2>&1 &
  QPID=$!
  PIDS+=("$QPID")
}

# window_id <name regex>: the first visible window whose title matches; waits for it, up to
# 30 s: a sanitizer build on a busy machine can take many seconds to map its first window.
window_id() {
  local id=""
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# client_geometry <window id>: "x y width height" of the client area, as the server has it.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# frame_geometry <window id>: the same for the window manager's frame around the client.
frame_geometry() {
  local frame
  frame=$(xwininfo -id "$1" -children | awk '/Parent window id/{print $4}')
  if [ -z "$frame" ] || [ "$frame" = "$(xwininfo -root | awk '/Window id/{print $4}')" ]; then
    client_geometry "$1"
  else
    client_geometry "$frame"
  fi
}

# wait_exit <pid>: waits for the program to end (at most 10 s); sets EXIT_STATUS.
wait_exit() {
  local pid=$1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    EXIT_STATUS=timeout
    return 0
  fi
  EXIT_STATUS=0
  wait "$pid" || EXIT_STATUS=$?
}

# framed <id>: the window manager has put its frame around the client.
framed() { [ "$(frame_geometry "$1")" != "$(client_geometry "$1")" ]; }
# gone <name regex>: no visible window has that title.
gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# popup_menus: the program's open popup menus. Qt maps them override-redirect, outside the
# window manager's care, and gives them no type of their own.
popup_menus() {
  local id
  for id in $(xdotool search --onlyvisible --class quorlin 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$id"
  done
  return 0
}

# open_menu <main id>: a right click on the main window's own surface, at client (40, 40);
# waits for the menu and sets MENU.
open_menu() {
  local mx my
  read -r mx my _ _ < <(client_geometry "$1")
  xdotool mousemove $((mx + 40)) $((my + 40)) click 3
  MENU=""
  for _ in $(seq 50); do
    MENU=$(popup_menus | head -n1)
    [ -n "$MENU" ] && return 0
    sleep 0.1
  done
  fail "no popup menu after a right click"
}

# choose <n>: the open menu's n-th item, by keyboard; waits for the menu to close.
choose() {
  local keys=()
  for _ in $(seq "$1"); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
  until_true 50 bash -c "! xwininfo -id $MENU 2>/dev/null | grep -q IsViewable" ||
    fail "the menu did not close"
}

# open_title_dialog <main id>: "改变标题" from the menu; prints the dialog's id once framed.
open_title_dialog() {
  local dialog
  open_menu "$1"
  choose 2
  dialog=$(window_id '^请键入新标题$') || fail "the title dialog did not open"
  until_true 50 framed "$dialog" || fail "the title dialog got no frame"
  echo "$dialog"
}

# open_preset_window <main id>: the access sequence typed on the main window; prints the
# preset window's id.
open_preset_window() {
  xdotool windowactivate --sync "$1"
  xdotool type --delay 30 'qln'
  window_id '^作弊$' || fail "the preset window did not open"
}

# hide_preset_window <id>: "保存更改并隐藏"; waits until it is gone.
hide_preset_window() {
  local px py
  read -r px py _ _ < <(client_geometry "$1")
  xdotool mousemove $((px + 144 + 52)) $((py + 416 + 12)) click 1
  until_true 50 gone '^作弊$' || fail "the preset window stayed"
}

# shot <file>: a picture of the whole screen.
shot() { import -window root "$1"; }
