# shellcheck shell=bash
# The Windows program under wine, driven on an X server as the Linux one is: source
# harness.sh, x11.sh and quorlin.sh first. Sourcing this file only defines functions, some of
# them in place of quorlin.sh's, where wine differs (see there).

# shellcheck source=../../scripts/lib/cache.sh
source "$SOURCE_DIR/scripts/lib/cache.sh"

# wine_begin <wine-run.sh>: the program the x11 helpers start becomes the Windows one, run
# through wine-run.sh in the locale WINE_LOCALE names (zh_CN.UTF-8 by default: code page
# 936), in a wine session of its own that ends with the test.
wine_begin() {
  WINE_RUN=$(readlink -f "$1")
  WINDOWS_PROGRAM=$QUORLIN_BIN
  WINE_LOCALE=${WINE_LOCALE:-zh_CN.UTF-8}
  WINEPREFIX=$(quorlin_wineprefix)
  export WINEPREFIX
  QUORLIN_BIN="$WORK/quorlin-under-wine"
  cat >"$QUORLIN_BIN" <<SCRIPT
#!/bin/sh
exec env LANG="\$WINE_LOCALE" LC_ALL="\$WINE_LOCALE" "$WINE_RUN" "$WINDOWS_PROGRAM" "\$@"
SCRIPT
  chmod +x "$QUORLIN_BIN"
  export WINE_LOCALE
  # The prefix is made before the clock of any test starts, and no wine session of an
  # earlier display is still about.
  "$WINE_RUN" cmd /c exit 0 >/dev/null 2>&1 || fail "wine does not run: $WINE_RUN"
  wine_end_session
  AT_END+=(wine_end_session)
}

# wine_end_session: ends the wine session, so that the next program starts in one of the
# current locale on the current display.
wine_end_session() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }

# windows_path <unix path>: the path as the Windows program sees it.
windows_path() { WINEDEBUG=-all winepath -w "$1" 2>/dev/null; }

# in_wine_desktop <program> [arguments]: runs a Windows program in wine's virtual desktop
# the size of the screen, where wine manages and draws its windows as Windows does; replaces
# the shell it runs in. Every program run this way in one session shares the desktop.
in_wine_desktop() {
  exec env LANG="$WINE_LOCALE" LC_ALL="$WINE_LOCALE" "$WINE_RUN" explorer \
    "/desktop=quorlin,${SCREEN_W}x$SCREEN_H" "$@"
}

# wine_window <name regex>: prints the first visible window of that title on the server,
# waited for up to 30 s. For a program that one of wine's own launchers starts (start.exe
# for a shortcut, explorer for its virtual desktop): its process is not the one the test
# started, and a pid looked up by the program's name can be the launcher's, whose command
# line, rewritten by wine as a Windows one, names the program too. So its windows are found
# by their title: the test's X server and wine session are its own, and a test ends each
# program's session before it starts the next one.
wine_window() {
  local id
  # shellcheck disable=SC2317  # called through wait_for
  titled() { id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$id" ]; }
  wait_for 30 titled "$1" || return 1
  echo "$id"
}

# message_box_text <id>: the text of the program's message box, as Ctrl+C copies it on
# Windows (title, text and buttons between lines of dashes), read off the X clipboard wine
# hands it to.
message_box_text() {
  local text
  keys_to "$1" key ctrl+c
  # shellcheck disable=SC2317  # called through wait_for
  copied() { text=$(xclip -selection clipboard -o 2>/dev/null) && [ -n "$text" ]; }
  wait_for 30 copied || return 1
  printf '%s\n' "$text" | tr -d '\r'
}

# wine_client_origin <id> <form>: "x y", where on the screen the client area of a window
# whose frame wine draws itself, inside the X window, begins: the frame's sides and bottom
# are alike, and the caption on top takes what the form's designed size leaves.
wine_client_origin() {
  local x y w h dw dh border
  read -r x y w h < <(client_geometry "$1") || return 1
  read -r dw dh < <(designed_size "$2") || return 1
  border=$(((w - dw) / 2))
  echo $((x + border)) $((y + h - dh - border))
}

# wine_framed_click <id> <form> <control>: a click on a control of such a window.
wine_framed_click() {
  local x y cx cy bx by
  read -r x y _ _ < <(client_geometry "$1") || fail "window $1 is gone"
  read -r cx cy < <(wine_client_origin "$1" "$2") || fail "window $1 is gone"
  read -r bx by < <(designed_centre "$2" "$3") || fail "no place for $3 in the form $2"
  click_at "$1" $((cx - x + bx)) $((cy - y + by))
}

# wine_drag <id> <form> <x> <y>: such a window dragged by its caption until its top-left,
# frame and all, is there, each move followed (see drag_by in x11.sh). Each drag grips the
# caption 60 px from where the last one did, so that a press soon after the last release is
# no double click.
wine_drag() {
  local x y w cy gx gy
  read -r x y w _ < <(client_geometry "$1") || fail "window $1 is gone"
  read -r _ cy < <(wine_client_origin "$1" "$2") || fail "window $1 is gone"
  WINE_DRAGS=$((${WINE_DRAGS:-0} + 1))
  gx=$((x + w / 3 + 60 * (WINE_DRAGS % 3 - 1)))
  gy=$(((y + cy) / 2))
  drag_by "$1" "$gx" "$gy" $((gx + $3 - x)) $((gy + $4 - y)) followed
}

# The title dialog's frame is wine's, and the preset window is mapped outside the window
# manager's care (see quorlin.sh).
await_title_dialog() { frameless_window_id '^请键入新标题$'; }
click_in_title_dialog() { wine_framed_click "$1" dialog "$2"; }
await_preset_window() {
  local id
  # shellcheck disable=SC2317  # called through wait_for
  preset_up() { id=$(program_windows --name '^作弊$' | head -n1) && [ -n "$id" ]; }
  wait_for 30 preset_up || return 1
  echo "$id"
}

# private_prefix <wine-run.sh> <folder>: a copy of the test's wine prefix (QUORLIN_WINEPREFIX, made first
# if it is not there yet) in that folder, which the test then runs in: what it sets or
# leaves in the prefix goes with the copy, and a test that is killed half way leaves the
# prefix the other tests run in as it was. A wine session still open in the prefix writes
# its registry out when it ends, so none is let open while the copy is made. Says how long
# the copy took; exports QUORLIN_WINEPREFIX, naming the copy. Call it before wine_begin.
private_prefix() {
  local from started
  from=$(quorlin_wineprefix)
  "$1" --prefix-only || fail "no wine prefix at $from"
  WINEPREFIX=$from wineserver -w 2>/dev/null || true
  started=$(now_ms)
  cp -a "$from" "$2" || fail "could not copy the wine prefix $from to $2"
  echo "the prefix ($(du -sh "$2" | cut -f1)) copied in $(($(now_ms) - started)) ms"
  export QUORLIN_WINEPREFIX=$2
}
