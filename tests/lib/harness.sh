# shellcheck shell=bash
# What every test that runs the real program shares, whatever its display: failing and
# passing, deadlines, the program's process and its end. Sourcing this file only defines
# functions; a test starts with harness_begin, then starts its display by an explicit call
# (start_x_server in x11.sh, a compositor's compositor_start, ...).
#
# Nothing here waits a fixed time for something to happen: a loaded machine or a sanitizer
# build takes seconds over what an idle one takes in milliseconds. Every wait polls for a
# sign with a deadline that only a failure ever reaches.

# harness_begin <program>: sets QUORLIN_BIN to the program's full path, WORK to a scratch
# folder, and PIDS to the list of what ends with the test (a pid with a minus is a process
# group), and ends them all, runs every function in AT_END and removes WORK when the test
# exits, however it exits. FAIL_CONTEXT names the case in every failure; FAIL_LOGS lists the
# logs in WORK (without .log) that a failure prints.
harness_begin() {
  QUORLIN_BIN=$(readlink -f "$1")
  WORK=$(mktemp -d)
  PIDS=()
  AT_END=()
  FAIL_CONTEXT=""
  FAIL_LOGS=(quorlin)
  set -euo pipefail
  trap harness_end EXIT
}

harness_end() {
  local pid hook
  for pid in "${PIDS[@]}"; do kill -- "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  for hook in "${AT_END[@]}"; do "$hook" || true; done
  rm -rf "$WORK"
}

# fail <words...>: says why and ends the test. KEEP_SHOTS names a folder that takes the
# test's pictures, KEEP_LOGS one that takes its logs.
fail() {
  echo "FAIL${FAIL_CONTEXT:+ ($FAIL_CONTEXT)}: $*" >&2
  if [ -n "${KEEP_SHOTS:-}" ]; then cp "$WORK"/*.png "$KEEP_SHOTS"/ 2>/dev/null || true; fi
  local log
  for log in "${FAIL_LOGS[@]}"; do
    if [ -s "$WORK/$log.log" ]; then
      echo "--- $log's output:" >&2
      tail -n 60 "$WORK/$log.log" >&2
      if [ -n "${KEEP_LOGS:-}" ]; then cp "$WORK/$log.log" "$KEEP_LOGS/"; fi
    fi
  done
  exit 1
}
pass() { echo "ok${FAIL_CONTEXT:+ ($FAIL_CONTEXT)}: $*"; }

# now_ms: a wall clock in milliseconds, for deadlines.
now_ms() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((t / 1000))
}
# deadline_in <seconds>: now_ms that many seconds (a fraction allowed) from now.
deadline_in() { echo $(($(now_ms) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }'))); }
# past <deadline>: the deadline has passed.
past() { (($(now_ms) >= $1)); }

# wait_for <seconds> <command...>: polls a condition until it holds; false once the deadline
# has passed with the condition checked one last time after it. Seconds may be a fraction.
wait_for() {
  local deadline
  deadline=$(deadline_in "$1")
  shift
  until "$@"; do
    past "$deadline" && return 1
    sleep 0.05
  done
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# wait_exit <pid>: waits for a child process to end (at most 30 s: a sanitizer build checks
# for leaks on its way out); sets EXIT_STATUS, "timeout" for one that had to be killed.
wait_exit() {
  local pid=$1
  if ! wait_for 30 ended "$pid"; then
    kill -9 "$pid"
    EXIT_STATUS=timeout
    return 0
  fi
  EXIT_STATUS=0
  wait "$pid" || EXIT_STATUS=$?
}

# end_program <pid>: ends a running program and waits until it has exited.
end_program() {
  local pid=$1
  kill "$pid" 2>/dev/null || fail "the program (pid $pid) had ended before it was stopped"
  wait_exit "$pid"
  [ "$EXIT_STATUS" != timeout ] || fail "the program (pid $pid) did not end within 30 s of SIGTERM"
}

# SOURCE_DIR: the project's sources, found from this file.
SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# designed <form> centre <control> | size | margin: a place or a size as the Designer form
# src/window/<form>.ui designs it, in the form's pixels: "x y", the middle of a control in its
# window's client area; "width height" of the client area; or "x y", a point of the window's
# own surface that no control covers, the middle of the margin left of all of them.
designed() {
  python3 - "$SOURCE_DIR/src/window/$1.ui" "${@:2}" <<'PY'
import sys
import xml.etree.ElementTree as tree
form, what = sys.argv[1], sys.argv[2]
top = tree.parse(form).find("./widget")
def rect(widget):
    r = widget.find("./property[@name='geometry']/rect")
    return [int(r.find(k).text) for k in ("x", "y", "width", "height")]
if what == "size":
    print(*rect(top)[2:])
elif what == "margin":
    left = min(rect(control)[0] for control in top.findall("./widget"))
    if left < 2:
        sys.exit(f"no margin left of the controls in {form}")
    print(left // 2, rect(top)[3] // 2)
else:
    for widget in top.iter("widget"):
        if widget.get("name") == sys.argv[3]:
            x, y, w, h = rect(widget)
            print(x + w // 2, y + h // 2)
            sys.exit(0)
    sys.exit(f"no control {sys.argv[3]} in {form}")
PY
}
designed_centre() { designed "$1" centre "$2"; }
designed_size() { designed "$1" size; }

# holds_for <seconds> <what> <command...>: the condition holds all through that time, looked
# at every tenth of a second; the test fails with <what> the moment it does not. For what
# must not happen, over a time that spans the ticks it could happen in.
holds_for() {
  local deadline what=$2
  deadline=$(deadline_in "$1")
  shift 2
  until past "$deadline"; do
    "$@" || fail "$what"
    sleep 0.1
  done
}
