#!/usr/bin/env bash
# nothing-written.sh <portable folder or quorlin.exe> <wine-run.sh>: the portable program as
# a classroom computer, restored to a fixed image each day, runs it from a USB stick: started
# from a read-only folder with a list, rolled, stopped and closed, it changes nothing in the
# wine prefix, neither the registry (system.reg, user.reg, userdef.reg, value by value) nor
# a file (every path, its size and content), beyond what wine itself changes in a session
# started the same way that runs only `cmd /c exit`; and the folder is byte for byte as it
# was.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/quorlin.sh
source "$here/../lib/quorlin.sh"
# shellcheck source=../lib/wine.sh
source "$here/../lib/wine.sh"
harness_begin "$1"

# The stick: the portable folder as it is, or the one program with a list beside it.
usb="$WORK/usb"
if [ -d "$QUORLIN_BIN" ]; then
  cp -a "$QUORLIN_BIN" "$usb"
else
  mkdir "$usb"
  cp -a "$QUORLIN_BIN" "$usb/quorlin.exe"
fi
[ -f "$usb/quorlin.exe" ] || fail "no quorlin.exe in $1"
[ -f "$usb/quorlin.txt" ] || printf '甲一\r\n乙二\r\n丙三\r\n' >"$usb/quorlin.txt"

# state <folder>: a line for every path below it, the path, a tab, and its kind and for a
# file its size and content hash, for a link its target; the links wine makes to the drives
# are not followed.
state() {
  python3 - "$1" <<'PY'
import hashlib, os, sys
top = sys.argv[1]
for folder, dirs, files in os.walk(top):
    for name in dirs + files:
        path = os.path.join(folder, name)
        shown = os.path.relpath(path, top)
        if os.path.islink(path):
            print(f"{shown}\tlink {os.readlink(path)}")
        elif os.path.isdir(path):
            print(f"{shown}\tfolder")
        else:
            digest = hashlib.md5()
            with open(path, "rb") as f:
                for block in iter(lambda: f.read(1 << 20), b""):
                    digest.update(block)
            print(f"{shown}\tfile {os.path.getsize(path)} {digest.hexdigest()}")
PY
}
# registry <prefix>: a line for every key and every value in the prefix's three registry
# files: "file [key]" for a key, "file [key] name", a tab and its data for a value. The time
# stamps wine writes on each key it touches are left out: a key rewritten as it was is no
# change.
registry() {
  python3 - "$1" <<'PY'
import sys
for name in ("system.reg", "user.reg", "userdef.reg"):
    with open(f"{sys.argv[1]}/{name}", encoding="utf-8", errors="surrogateescape") as f:
        text = f.read().replace("\\\n  ", "")
    key = None
    for line in text.splitlines():
        if line.startswith("["):
            key = line[: line.index("]") + 1]
            print(name, key)
        elif key and line and not line.startswith(("#", ";")):
            value, _, data = line.partition("=")
            print(f"{name} {key} {value}\t{data}")
PY
}
# changed <before> <after>: what differs between two such listings, by what each line names
# (before its tab): a path, or a key or value, whatever changed in it.
changed() { { diff <(sort "$1") <(sort "$2") || true; } | sed -n 's/^[<>] //p' | cut -f1 | sort -u; }

QUORLIN_WM=none start_x_server
shared_prefix=$(quorlin_wineprefix)

# session <prefix folder> <name> <program> [arguments]: a wine session in a copy of the
# prefix, started as the program is, in wine's virtual desktop, from the stick mounted
# read-only; the prefix's files and registry are taken before and after it.
# The stick is made read-only by a read-only bind mount in a mount namespace of the
# session's own (unshare): chmod stops no root, and the mount goes with the session's last
# process, however the test ends.
session() {
  local prefix=$1 name=$2
  shift 2
  QUORLIN_WINEPREFIX=$shared_prefix
  private_prefix "$WINE_RUN_ARG" "$prefix"
  wine_begin "$WINE_RUN_ARG"
  state "$WINEPREFIX" >"$WORK/$name.files.before"
  registry "$WINEPREFIX" >"$WORK/$name.reg.before"
  (
    # shellcheck disable=SC2016  # expanded by the shell in the namespace
    exec unshare --mount --propagation private -- bash -c '
      usb=$1
      shift
      mount --bind "$usb" "$usb" && mount -o remount,bind,ro "$usb" "$usb" || exit 97
      cd "$usb" || exit 97
      if touch .written 2>/dev/null; then exit 98; fi
      exec "$@"' session "$usb" env LANG="$WINE_LOCALE" LC_ALL="$WINE_LOCALE" "$WINE_RUN" \
      explorer "/desktop=quorlin,${SCREEN_W}x$SCREEN_H" "$@"
  ) >"$WORK/quorlin.log" 2>&1 &
  QPID=$!
  PIDS+=("$QPID")
}
# session_end <name>: waits for the session's programs to end and wine to write its
# registry out, and keeps what the session changed in WORK/<name>.files and <name>.reg.
session_end() {
  local name=$1
  wait_exit "$QPID"
  case $EXIT_STATUS in
    97) fail "the stick could not be mounted read-only: $(cat "$WORK/quorlin.log")" ;;
    98) fail "the stick, mounted read-only, still takes a new file" ;;
    timeout) fail "the $name session did not end" ;;
  esac
  wine_end_session
  state "$WINEPREFIX" >"$WORK/$name.files.after"
  registry "$WINEPREFIX" >"$WORK/$name.reg.after"
  changed "$WORK/$name.files.before" "$WORK/$name.files.after" >"$WORK/$name.files"
  changed "$WORK/$name.reg.before" "$WORK/$name.reg.after" >"$WORK/$name.reg"
  echo "the $name session changed $(wc -l <"$WORK/$name.files") paths and" \
    "$(wc -l <"$WORK/$name.reg") keys and values"
  rm -rf "$WINEPREFIX"
}
WINE_RUN_ARG=$2

state "$usb" >"$WORK/usb.before"

echo "== what wine changes by itself"
session "$WORK/baseline" baseline cmd /c exit
session_end baseline

echo "== the portable program"
session "$WORK/program" program "$usb/quorlin.exe"
wid=$(wine_window 'Vennox') || fail "the main window did not appear: $(cat "$WORK/quorlin.log")"
wine_framed_click "$wid" form1 Command1
changes "$wid" 10 || fail "the roll did not change the window"
wine_framed_click "$wid" form1 Command1
pass "started with the list from the read-only stick, rolled and stopped"
# Closed by the close button at the caption's right end, half a caption from the frame.
read -r x y w _ < <(client_geometry "$wid") || fail "the window is gone"
read -r cx cy < <(wine_client_origin "$wid" form1) || fail "the window is gone"
read -r dw _ < <(designed_size form1) || fail "no designed size"
caption=$((cy - y))
click_at "$wid" $((cx - x + dw - caption / 2)) $((caption / 2))
session_end program
pass "closed"

echo "== the comparison"
extra_files=$(comm -13 "$WORK/baseline.files" "$WORK/program.files")
extra_reg=$(comm -13 "$WORK/baseline.reg" "$WORK/program.reg")
[ -z "$extra_files" ] || fail "the program changed files in the prefix: $extra_files"
[ -z "$extra_reg" ] || fail "the program changed the registry: $extra_reg"
pass "the program changed nothing in the prefix that wine did not change by itself"
state "$usb" >"$WORK/usb.after"
diff "$WORK/usb.before" "$WORK/usb.after" >"$WORK/usb.diff" ||
  fail "the stick changed: $(cat "$WORK/usb.diff")"
pass "the stick's folder is byte for byte as it was ($(wc -l <"$WORK/usb.after") paths)"
