#!/usr/bin/env bash
# installed.sh <desktop entry>: the installed program as a teacher meets it, on a real X
# server. The menu entry's command runs in a fresh home whose Documents folder has a space
# and Chinese in its name: first without a list, then with one. scripts/package-check.sh
# runs it once the package is installed; ctest, which tests the build tree, does not.
command=$(sed -n 's/^Exec=//p' "$1")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$1")
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
harness_begin "$command"
start_x_server

[ -x "$command" ] || fail "the desktop entry's command [$command] is no installed program"

export HOME="$WORK/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME/.config" "$HOME/我的 文档"
# shellcheck disable=SC2016  # $HOME is for xdg-user-dir to expand, as a desktop writes it
printf 'XDG_DOCUMENTS_DIR="$HOME/我的 文档"\n' >"$HOME/.config/user-dirs.dirs"
folder="$HOME/我的 文档/Quorlin"

# launch: the desktop entry's command, started from elsewhere as a menu would; sets QPID.
launch() {
  (cd / && exec "$command") >"$WORK/quorlin.log" 2>&1 &
  QPID=$!
  PIDS+=("$QPID")
}
runs_in_folder() { [ "$(readlink "/proc/$QPID/cwd")" = "$folder" ]; }

launch
box=$(window_id '^Quorlin$') || fail "no report of the missing list on the first start"
[ -d "$folder" ] || fail "the launcher made no folder [$folder]"
runs_in_folder || fail "the program runs in [$(readlink "/proc/$QPID/cwd")], not [$folder]"
xdotool windowactivate --sync "$box" key Return
wait_exit "$QPID"
[ "$EXIT_STATUS" = 1 ] || fail "exit status $EXIT_STATUS after the report of the missing list"
pass "first start: the launcher made [$folder], the program reported the missing list there"

printf '甲一\n乙二\n丙三\n' >"$folder/quorlin.txt"
launch
wid=$(window_id 'Vennox') || fail "the main window did not appear with a list in [$folder]"
xwininfo -id "$wid" | grep -q 'Map State: IsViewable' || fail "the main window is not mapped"
runs_in_folder || fail "the program runs in [$(readlink "/proc/$QPID/cwd")], not [$folder]"
xprop -id "$wid" WM_CLASS | grep -q "\"$wm_class\"\$" ||
  fail "WM_CLASS is [$(xprop -id "$wid" WM_CLASS)], the desktop entry says [$wm_class]"
pass "second start: window $wid mapped, class $wm_class, list read from [$folder]"
kill "$QPID"
wait_exit "$QPID"
[ "$EXIT_STATUS" = 143 ] || fail "exit status $EXIT_STATUS after SIGTERM"
