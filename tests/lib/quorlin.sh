# shellcheck shell=bash
# The program's own windows on an X server, and what the tests of the Linux program and of
# the Windows one under wine both check of them: the start, the title and the place above
# other windows, the roll and its stop, the error report, the menu, the title dialog, the
# preset window, and the home page handed to the desktop's opener. Source harness.sh and
# x11.sh first. Sourcing this file only defines functions.
#
# A place in a window is taken from the window's Designer form (harness.sh's designed),
# never typed in.
#
# wine.sh, sourced after this file, replaces await_title_dialog and click_in_title_dialog,
# as wine draws the title dialog's frame itself, inside the dialog's X window; and
# await_preset_window, as wine maps the frameless preset window outside the window manager's
# care.

# start_main <dir> [name]: the program started in dir (see start_quorlin); sets WID to its
# main window once the window manager has framed it. Not with a PATH of the test's own in
# front (PATH=... start_main): the helpers would look for their tools in that PATH too.
start_main() {
  start_quorlin "$@"
  # shellcheck disable=SC2034  # for the caller
  WID=$(window_id 'Vennox') || fail "the main window did not appear, started in $1"
}

# title_and_on_top <main id>: the main window's run-time title, and the window kept above
# other windows.
title_and_on_top() {
  local title
  title=$(xprop -id "$1" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
  [ "$title" = "Vennox（Quorlin 课堂点名）          " ] || fail "title was [$title]"
  pass "run-time title"
  xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not above other windows"
  pass "stays on top"
}

# click_pick <main id>: a click on the pick button.
click_pick() { click_control "$1" form1 Command1; }

# roll_and_stop <main id>: a click on the pick button starts the roll, which changes the
# window's picture; a second click stops it, and the picture then holds still.
roll_and_stop() {
  click_pick "$1"
  changes "$1" 10 || fail "the roll did not change the window"
  pass "a click starts the roll"
  click_pick "$1"
  # Once the program has taken the click and painted what it drew, nothing may change for
  # half a second, ten ticks.
  settle
  still "$1" 0.5 || fail "the window still changes after the stop"
  pass "a second click stops it"
}

# answer_report <report id>: Return on the error report, once it has the keyboard; the
# program then ends, with exit status 1.
answer_report() {
  keys_to "$1" key Return
  wait_exit "$QPID"
  [ "$EXIT_STATUS" = 1 ] || fail "exit status $EXIT_STATUS after the error report"
}

# open_menu <main id>: a right click on the main window's own surface, clear of its
# controls; waits for the menu and sets MENU, MENU_OWNER (the main window) and MENU_AT ("x
# y", where the click was in the main window's client area).
open_menu() {
  MENU_AT=$(designed form1 margin) || fail "no place clear of the main window's controls"
  MENU_OWNER=$1
  # shellcheck disable=SC2086  # two numbers
  click_at "$1" $MENU_AT 3
  wait_for 10 menu_open || fail "no popup menu after a right click"
}

# choose <n>: the open menu's n-th item, by keyboard; waits for the menu to close. The menu
# takes the keys that reach the window it belongs to.
choose() {
  local keys=()
  for _ in $(seq "$1"); do keys+=(Down); done
  keys_to "$MENU_OWNER" key "${keys[@]}" Return
  wait_for 10 not_viewable "$MENU" || fail "the menu did not close"
}

# await_title_dialog: prints the title dialog's id once the window manager has framed it.
await_title_dialog() {
  local dialog
  dialog=$(window_id '^请键入新标题$') || return 1
  wait_for 10 framed "$dialog" || return 1
  echo "$dialog"
}
# click_in_title_dialog <dialog id> <control>: a click on one of the dialog's controls.
click_in_title_dialog() { click_control "$1" dialog "$2"; }

# open_title_dialog <main id>: "改变标题" from the menu; prints the dialog's id.
open_title_dialog() {
  open_menu "$1"
  choose 2
  await_title_dialog || fail "the title dialog did not open"
}

# title_is <id> <title>: the window system shows that title on the window.
title_is() { xprop -id "$1" _NET_WM_NAME | grep -qF "\"$2\""; }
# names_empty <id>: the window system shows no title at all on the window, not even the
# program's name.
names_empty() {
  local names
  names=$(xprop -id "$1" _NET_WM_NAME WM_NAME) || return 1
  # An empty property prints as '= ""' or with nothing after the '='.
  [ "$(printf '%s\n' "$names" | grep -cE '= ("")?$')" = 2 ]
}

# title_by_dialog <main id> <dialog id> <title>: a click in the dialog's text box, and once
# the dialog has the keyboard, the title typed over what the box held, then "确定": the main
# window shows that title, or none for an empty one. The dialog stays open.
title_by_dialog() {
  local main=$1 dialog=$2
  click_in_title_dialog "$dialog" Text1
  keys_to "$dialog" key ctrl+a BackSpace
  [ -z "$3" ] || xdotool type --delay 20 "$3"
  click_in_title_dialog "$dialog" OKButton
  if [ -n "$3" ]; then
    wait_for 10 title_is "$main" "$3" || fail "title is $(xprop -id "$main" _NET_WM_NAME)"
  else
    wait_for 10 names_empty "$main" ||
      fail "names after an empty title: $(xprop -id "$main" _NET_WM_NAME WM_NAME)"
  fi
}

# cancel_title_dialog <dialog id>: "取消"; waits until the dialog is gone.
cancel_title_dialog() {
  click_in_title_dialog "$1" CancelButton
  wait_for 10 gone '^请键入新标题$' || fail "Cancel did not hide the dialog"
}

# await_preset_window: prints the preset window's id once the window manager has taken it in
# (it has no frame).
await_preset_window() { frameless_window_id '^作弊$'; }

# open_preset_window <main id>: the access sequence typed on the main window; prints the
# preset window's id.
open_preset_window() {
  keys_to "$1" type --delay 30 'qln'
  await_preset_window || fail "the preset window did not open"
}

# hide_preset_window <id>: "保存更改并隐藏"; waits until it is gone.
hide_preset_window() {
  click_control "$1" form2 Command1
  wait_for 10 gone '^作弊$' || fail "the preset window stayed"
}

# fake_opener: a folder to put first on PATH, whose xdg-open (the desktop's opener, which Qt
# and wine both hand an address to) notes each address it is given in $WORK/opened, a line
# each, and opens nothing. Prints the folder.
fake_opener() {
  mkdir -p "$WORK/bin"
  cat >"$WORK/bin/xdg-open" <<SCRIPT
#!/bin/sh
echo "\$@" >>"$WORK/opened"
SCRIPT
  chmod +x "$WORK/bin/xdg-open"
  echo "$WORK/bin"
}
# opened <n>: the opener has been handed n addresses.
opened() { [ "$(wc -l 2>/dev/null <"$WORK/opened")" = "$1" ]; }
