# shellcheck shell=bash
# Helpers for the tests that drive the real program on an X server: a private Xvfb with a
# window manager (start_x_server), and the X11 windows of the program wherever they are
# (Xvfb, Xwayland, wine's windows). Source harness.sh first. Sourcing this file only defines
# functions.
#
# Every window is looked for among the running program's own windows once the window manager
# has taken it in, and a window that is gone fails the test where it is used instead of
# handing on empty numbers.

# The window manager: QUORLIN_WM names it, openbox by default. The desktops' own managers
# want a session bus, each its own; each runs in a process group of its own, so that the bus
# goes with it. Compositing is off where it can be turned off: Xvfb draws GL in software,
# which only slows every frame down. "none" starts no window manager (wine's virtual desktop
# manages its windows itself).
window_manager_command() {
  case $QUORLIN_WM in
    openbox) wm=(openbox) ;;
    # openbox that gives a window the keyboard only when asked: a window mapped, or mapped
    # again, keeps whatever focus there was unless the program itself asks for the keyboard.
    openbox_focus_on_request)
      sed 's|<focusNew>yes</focusNew>|<focusNew>no</focusNew>|' /etc/xdg/openbox/rc.xml \
        >"$WORK/openbox-rc.xml"
      wm=(openbox --config-file "$WORK/openbox-rc.xml")
      ;;
    xfwm4) wm=(dbus-run-session -- xfwm4 --compositor=off) ;;
    metacity) wm=(dbus-run-session -- metacity --no-composite --sm-disable) ;;
    mutter) wm=(dbus-run-session -- mutter --x11 --sm-disable) ;;
    kwin_x11) wm=(env KWIN_COMPOSE=N dbus-run-session -- kwin_x11) ;;
    none) wm=() ;;
    *) fail "no such window manager in these tests: $QUORLIN_WM" ;;
  esac
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_display: one try at a private server with its window manager; sets DISPLAY, or says
# why not and leaves nothing running. A server that has just ended can still hold its display
# number's socket for a moment, and a client then reaches the one that is going: that try
# fails, and the next one gets a number of its own.
start_display() {
  local xvfb wm_group
  : >"$WORK/displayfd"
  Xvfb -displayfd 7 -screen 0 "${SCREEN_SIZE:-1024x768x24}" -nolisten tcp 7>"$WORK/displayfd" \
    >"$WORK/xvfb.log" 2>&1 &
  xvfb=$!
  if ! wait_for 30 test -s "$WORK/displayfd"; then
    WHY="Xvfb did not start: $(cat "$WORK/xvfb.log")"
  else
    export DISPLAY=":$(head -n1 "$WORK/displayfd")"
    if ! wait_for 10 xdpyinfo >/dev/null 2>&1; then
      WHY="the server at $DISPLAY took no client: $(cat "$WORK/xvfb.log")"
    else
      if [ ${#wm[@]} -eq 0 ]; then
        PIDS+=("$xvfb")
        return 0
      fi
      setsid "${wm[@]}" >"$WORK/wm.log" 2>&1 &
      wm_group=$!
      if wait_for 30 wm_running; then
        PIDS+=("$xvfb" "-$wm_group")
        return 0
      fi
      WHY="$QUORLIN_WM did not start: $(cat "$WORK/wm.log")"
      kill -- "-$wm_group" 2>/dev/null || true
    fi
  fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  return 1
}

# start_x_server: a private Xvfb of SCREEN_SIZE (1024x768x24 by default) with the window
# manager QUORLIN_WM names; exports DISPLAY, sets ROOT_WINDOW, SCREEN_W and SCREEN_H, and
# starts the clock server_time reads. Fails the test after three tries.
start_x_server() {
  local try
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  QUORLIN_WM=${QUORLIN_WM:-openbox}
  window_manager_command
  for try in 1 2 3; do
    start_display && break
    echo "try $try: $WHY" >&2
    ((try < 3)) || fail "$WHY"
  done
  ROOT_WINDOW=$(xwininfo -root | awk '/Window id/{print $4}')
  read -r SCREEN_W SCREEN_H < <(screen_size) || fail "no size for the screen"
  start_clock
}

# screen_size: "width height" of the X screen, as its server gives it.
screen_size() {
  xwininfo -root 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2}
    END{if (w == "" || h == "") exit 1; print w, h}'
}

# The X server's clock, which stamps every input event, read off a property change of the
# test's own: xev reports each one with its time.
CLOCK_LINE='(QUORLIN_TEST_CLOCK), time [0-9]*, state'
clock_reads() { grep -c "$CLOCK_LINE" "$WORK/clock.log" || true; }
clock_read_since() { (($(clock_reads) > $1)); }
tick_clock() { xprop -root -f QUORLIN_TEST_CLOCK 8s -set QUORLIN_TEST_CLOCK tick; }
# Until xev has chosen its events, a change goes by unseen: one is made until one is seen.
clock_running() {
  tick_clock
  sleep 0.05
  clock_read_since 0
}
# start_clock: xev watching the root for the clock's ticks.
start_clock() {
  xev -root -event property >"$WORK/clock.log" 2>&1 &
  PIDS+=($!)
  wait_for 30 clock_running || fail "xev reported no property change: $(cat "$WORK/clock.log")"
}

# server_time: the X server's time now, in its milliseconds.
server_time() {
  local seen
  seen=$(clock_reads)
  tick_clock
  wait_for 30 clock_read_since "$seen" || return 1
  grep "$CLOCK_LINE" "$WORK/clock.log" | tail -n1 | sed 's/.*, time \([0-9]*\),.*/\1/'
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

# program_windows [xdotool search options]: the running program's visible windows that meet
# the options. Told --all, xdotool wants every condition met, not any one of them; the
# program's own id keeps out a window of one that ran before and is still being torn down.
program_windows() { xdotool search --all --pid "$QPID" --onlyvisible "$@" 2>/dev/null || true; }

# gone <name regex>: the program shows no window of that title.
gone() { [ -z "$(program_windows --name "$1")" ]; }

# windowless <pid>: the server holds no window that names that process as its owner.
windowless() { [ -z "$(xdotool search --pid "$1" 2>/dev/null || true)" ]; }

# stop: ends the running program and waits until both it and its windows are gone, so that
# no window looked for afterwards can be one of its dying windows: the X server tears those
# down only once it notices the closed connection.
stop() {
  local pid=$QPID
  end_program "$pid"
  wait_for 30 windowless "$pid" ||
    fail "windows of the stopped program stayed: $(xdotool search --pid "$pid" 2>/dev/null | xargs)"
}

# xgeometry <id>: "x y width height" from xwininfo; nothing, and a non-zero status, for a
# window that is gone.
xgeometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2}
    END{if (x == "" || y == "" || w == "" || h == "") exit 1; print x, y, w, h}'
}
# parent_of <id>: the window's parent, the window manager's frame for a window it manages.
parent_of() { xwininfo -id "$1" -children 2>/dev/null | awk '/Parent window id/{print $4}'; }

# client_geometry <id>: "x y width height" of the client area, as the server has it. A
# missing window is said loudly, with a non-zero status: numbers made up of nothing would
# send a click to the bare desktop. Read it with `read ... < <(client_geometry ...) || fail`,
# as read finds nothing to read then.
client_geometry() {
  xgeometry "$1" || {
    echo "FAIL: window $1 is gone: xwininfo gives no geometry for it" >&2
    return 1
  }
}

# toplevel_of <id>: the window's ancestor that is a child of the root (the window itself
# when it is one): the window manager's outermost frame, which some (kwin) nest a wrapper in.
toplevel_of() {
  local id=$1 parent
  while :; do
    parent=$(parent_of "$id")
    [ -n "$parent" ] || return 1
    [ "$parent" = "$ROOT_WINDOW" ] && break
    id=$parent
  done
  echo "$id"
}

# frame_extents <id>: "left right top bottom" of the frame the window manager says it drew
# around the client (_NET_FRAME_EXTENTS); nothing when it says none.
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p'
}

# frame_geometry <id>: the same for the window manager's frame around the client: the
# client grown by the frame's extents, which leave out the invisible borders some managers
# (mutter) give their frame windows for resizing; else the outermost frame window.
frame_geometry() {
  local frame x_ y_ w_ h_ l_ r_ t_ b_ extents
  read -r x_ y_ w_ h_ < <(client_geometry "$1") || return 1
  extents=$(frame_extents "$1")
  if [ -n "$extents" ]; then
    read -r l_ r_ t_ b_ <<<"$extents"
    echo $((x_ - l_)) $((y_ - t_)) $((w_ + l_ + r_)) $((h_ + t_ + b_))
    return 0
  fi
  frame=$(toplevel_of "$1") || {
    echo "FAIL: window $1 is gone: xwininfo gives no parent for it" >&2
    return 1
  }
  client_geometry "$frame"
}

# geometry_is <id> <x y w h>: the client area is exactly there.
geometry_is() {
  local geometry_
  geometry_=$(client_geometry "$1") || fail "no geometry for window $1"
  [ "$geometry_" = "$2" ]
}

# framed <id>: the window manager has put its frame around the client.
framed() {
  local client_ frame_
  client_=$(client_geometry "$1") || fail "no geometry for window $1"
  frame_=$(frame_geometry "$1") || fail "no frame geometry for window $1"
  [ "$frame_" != "$client_" ]
}

override_redirect() { xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'; }

# managed <id>: the window manager has taken the window in: reparented it into a frame (which
# for a frameless window is no bigger than the window) and marked it normal.
managed() {
  local parent
  parent=$(parent_of "$1")
  [ -n "$parent" ] && [ "$parent" != "$ROOT_WINDOW" ] &&
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}
# decorated <id>: managed, with a frame bigger than the client; quiet if the window is gone.
decorated() {
  local client_ frame_
  managed "$1" && client_=$(xgeometry "$1") && frame_=$(frame_geometry "$1" 2>/dev/null) &&
    [ "$frame_" != "$client_" ]
}

# await_window <test> <name regex>: prints the first of the program's visible windows with a
# matching title that passes the test; waits for one for up to 30 s: a sanitizer build on a
# busy machine can take many seconds to map its first window. Popup menus, which Qt titles
# after the application, are left out: the window manager never takes them in.
await_window() {
  local test=$1 pattern=$2 deadline id
  deadline=$(deadline_in 30)
  while :; do
    for id in $(program_windows --name "$pattern"); do
      if ! override_redirect "$id" && "$test" "$id"; then
        echo "$id"
        return 0
      fi
    done
    past "$deadline" && return 1
    sleep 0.05
  done
}
# window_id <name regex>: a window of the program that the window manager has framed.
window_id() { await_window decorated "$1"; }
# frameless_window_id <name regex>: one the window manager has taken in without a frame.
frameless_window_id() { await_window managed "$1"; }

# drag_by <id> <grip x> <grip y> <to x> <to y> [followed]: the window dragged by that point
# of its title bar until the point is at the other, as a hand does it: press, a run of moves,
# release. Whatever moves the window (the window manager, or wine in its virtual desktop) may
# hold it at the edge or let it go a little beyond: the caller says where it must end up.
# "followed" waits, after each move, until the window stands where the move puts it, and lets
# go only then: for wine, whose own move loop takes the moves in its own time, and loses the
# last one when the release comes on its heels.
drag_by() {
  local id=$1 gx=$2 gy=$3 tx=$4 ty=$5 followed=${6:-} x0 y0 i try nudge=1 px py
  read -r x0 y0 _ _ < <(client_geometry "$id") || fail "window $id is gone"
  # The first step goes past any drag threshold; the rest follow once the window is moving
  # (mutter may take the press only after a motion or two, and kwin on a loaded machine may
  # not take a press that comes just after the window is shown, so a press that starts no
  # move is let go and made again).
  # shellcheck disable=SC2317  # called through wait_for
  moving() {
    local x y
    read -r x y _ _ < <(client_geometry "$id") || return 1
    [ "$x $y" != "$x0 $y0" ] && return 0
    nudge=$((-nudge))
    xdotool mousemove_relative -- "$nudge" 0
    return 1
  }
  # shellcheck disable=SC2317  # called through wait_for
  under_pointer() {
    local x y
    read -r x y _ _ < <(client_geometry "$id") || return 1
    [ "$x $y" = "$((x0 + px - gx)) $((y0 + py - gy))" ]
  }
  for try in 1 2 3; do
    xdotool mousemove "$gx" "$gy" mousedown 1
    xdotool mousemove $((gx + (tx - gx) / 10)) $((gy + (ty - gy) / 10))
    wait_for 5 moving && break
    xdotool mouseup 1
    ((try < 3)) || fail "the window did not move with the cursor dragging its title bar"
  done
  for i in 2 3 4 5 6 7 8 9 10; do
    px=$((gx + (tx - gx) * i / 10))
    py=$((gy + (ty - gy) * i / 10))
    xdotool mousemove "$px" "$py"
    if [ -n "$followed" ]; then
      wait_for 5 under_pointer ||
        fail "window $id is at $(xgeometry "$id"), not where the pointer at $px,$py drags it"
    fi
  done
  xdotool mouseup 1
}

# drag_frame <id> <frame x> <frame y>: the window dragged by the title bar of the window
# manager's frame until the frame's top-left is there (see drag_by), gripped a third of the
# way along: clear of its buttons and of kwin's menu icon.
drag_frame() {
  local fx fy fw cy gx gy
  read -r fx fy fw _ < <(frame_geometry "$1") || fail "window $1 is gone"
  read -r _ cy _ _ < <(client_geometry "$1") || fail "window $1 is gone"
  gx=$((fx + fw / 3))
  gy=$(((fy + cy) / 2))
  drag_by "$1" "$gx" "$gy" $((gx + $2 - fx)) $((gy + $3 - fy))
}

# click_at <id> <x> <y> [button]: a click at that point of the window's client area. The
# pointer moves relative to the window itself, and a window that is gone fails the test
# instead of leaving the click to whatever lies below.
click_at() {
  xgeometry "$1" >/dev/null || fail "window $1 is gone: no click at $2,$3 in it"
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}" ||
    fail "the click at $2,$3 in window $1 went nowhere"
}

# click_control <id> <form> <control> [button]: a click in the middle of a control, where
# the window's Designer form places it (designed_centre in harness.sh).
click_control() {
  local x y
  read -r x y < <(designed_centre "$2" "$3") || fail "no place for $3 in the form $2"
  click_at "$1" "$x" "$y" "${4:-1}"
}

# has_keyboard <id>: the X server gives the window the keyboard focus. So does wine, for a
# window of its own, only once the Windows side has made that window the foreground one: its
# windows ask the window manager to offer them the keyboard (WM_TAKE_FOCUS), and wine takes
# the focus itself after that.
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# keys_to <id> <xdotool command...>: the window asked for the keyboard, and the command (key
# ..., type ...) sent once, when it has it. A key sent earlier goes to whichever window had
# the keyboard then, and under wine it is lost.
keys_to() {
  local id=$1
  shift
  has_keyboard "$id" || xdotool windowactivate "$id" 2>/dev/null || true
  wait_for 10 has_keyboard "$id" ||
    fail "window $id did not get the keyboard; $(xdotool getwindowfocus 2>/dev/null) has it"
  xdotool "$@"
}

# latest_user_time: the X time of the latest key or button press the program has taken,
# which Qt writes on the window that took it (or on the user-time window it names).
latest_user_time() {
  local id holder t latest=0
  for id in $(xdotool search --all --pid "$QPID" 2>/dev/null); do
    holder=$(xprop -id "$id" _NET_WM_USER_TIME_WINDOW 2>/dev/null | sed -n 's/.*window id # //p')
    t=$(xprop -id "${holder:-$id}" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p')
    if [ -n "$t" ] && ((t > latest)); then latest=$t; fi
  done
  echo "$latest"
}
user_time_after() { (($(latest_user_time) > $1)); }

# settle: two round trips through the program's event loop, each by a Shift press that the
# program takes (and does nothing with but note its time) in whichever of its windows has
# the keyboard focus. Once it has taken the first, it has taken everything sent to it
# before; by the second, what that set off has been painted too, as Qt's loop handles the
# events posted meanwhile (a repaint among them) before new input. A press sent before the settle and not taken yet
# cannot pass for the settle's own: its time is older than the clock read here.
settle() {
  local round t
  for round in 1 2; do
    t=$(server_time) || fail "no reading of the X server's clock"
    sleep 0.01  # the clock counts milliseconds: the press must come after t, not with it
    xdotool key shift
    if ! wait_for 30 user_time_after "$t"; then
      kill -0 "$QPID" 2>/dev/null || fail "the program has ended"
      fail "the program took no key press (settle round $round; the focus is on" \
        "$(xdotool getwindowfocus 2>/dev/null))"
    fi
  done
}

# picture <id> <name>: the window's picture as the server has it, in $WORK/<name>.png.
picture() { import -window "$1" "$WORK/$2.png" 2>/dev/null || fail "no picture of window $1"; }
differs() { ! compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>/dev/null; }

# changes <id> <seconds>: the window's picture changes within that time.
changes() {
  local deadline
  deadline=$(deadline_in "$2")
  picture "$1" change0
  while :; do
    sleep 0.05
    picture "$1" change1
    differs change0 change1 && return 0
    past "$deadline" && return 1
  done
}

# still <id> <seconds>: the window's picture holds still for that long. A change that must
# not come cannot be waited for, so it is looked for all through the time rather than at its
# two ends; and the time closes with a settle, which the program answers only from its event
# loop: a timer still going has ticked, and painted, by then, so a program that a busy
# machine starves of time cannot pass for one that has stopped.
still() {
  local deadline
  deadline=$(deadline_in "$2")
  picture "$1" still0
  until past "$deadline"; do
    sleep 0.05
    picture "$1" still1
    differs still0 still1 && return 1
  done
  settle
  picture "$1" still1
  ! differs still0 still1
}

# popup_menus: the program's open popup menus. Qt maps them override-redirect, outside the
# window manager's care, and gives them no type of their own.
popup_menus() {
  local id
  for id in $(program_windows); do
    override_redirect "$id" && echo "$id"
  done
  return 0
}
menu_open() { MENU=$(popup_menus | head -n1) && [ -n "$MENU" ]; }
not_viewable() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# shot <file>: a picture of the whole screen.
shot() { import -window root "$1"; }

# park_pointer: the pointer in the screen's bottom-left corner, off the program's windows, so
# that no control shows the look it takes under the pointer.
park_pointer() { xdotool mousemove 10 $((SCREEN_H - 10)); }

# screen_area <x y w h> <file>: a picture of that part of the screen.
screen_area() { import -window root -crop "${3}x${4}+${1}+${2}" +repage "$5"; }

# drawn <x y w h>: the program has drawn all it has to draw in that part of the screen: a
# picture of it taken after a round through the program's event loop (settle, which needs
# one of the program's windows to have the keyboard) is the one taken before the round.
# Leaves the picture in $WORK/drawn.png.
drawn() {
  screen_area "$@" "$WORK/drawn-before.png"
  settle
  screen_area "$@" "$WORK/drawn.png"
  ! differs drawn-before drawn
}

# render_area <x y w h> <file>: that part of the screen into the file, once drawn.
render_area() {
  wait_for 10 drawn "$1" "$2" "$3" "$4" || fail "the picture for $5 kept changing"
  cp "$WORK/drawn.png" "$5"
  echo "$5: ${3}x$4 at $1,$2"
}

# render <id> <file>: the window in the window manager's frame into the file, once drawn.
render() {
  local rect
  read -r -a rect < <(frame_geometry "$1") || fail "window $1 is gone"
  render_area "${rect[@]}" "$2"
}
