#!/usr/bin/env bash
# The real program on a real X server: title, stay-on-top, a roll that changes the picture
# and a stop that freezes it, and the error report when the list is missing.
source "$(dirname "$0")/lib.sh" "$1"

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n丁四\n戊五\n己六\n庚七\n辛八\n' >"$WORK/class/quorlin.txt"
start_quorlin "$WORK/class"
wid=$(window_id 'Vennox') || fail "main window did not appear"
title=$(xprop -id "$wid" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
[ "$title" = "Vennox（Quorlin 课堂点名）          " ] || fail "title was [$title]"
pass "run-time title"
xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not above other windows"
pass "stays on top"

# Pictures of the window a few ticks apart differ while rolling and stay equal once stopped.
read -r x y w h < <(client_geometry "$wid")
snap() { import -window "$wid" "$WORK/$1.png"; }
differs() { ! compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>/dev/null; }
xdotool mousemove $((x + 476)) $((y + 52)) click 1
changed=no
snap roll0
for i in $(seq 40); do
  sleep 0.1
  snap roll1
  if differs roll0 roll1; then changed=yes; break; fi
done
[ "$changed" = yes ] || fail "the roll did not change the window"
pass "a click starts the roll"
xdotool mousemove $((x + 476)) $((y + 52)) click 1
sleep 0.3
snap stop0
sleep 0.5
snap stop1
differs stop0 stop1 && fail "the window still changes after the stop"
pass "a second click stops it"

# The list removed while rolling: one error report, nothing ticks behind it, then the end.
xdotool mousemove $((x + 476)) $((y + 52)) click 1
sleep 0.3
mv "$WORK/class/quorlin.txt" "$WORK/class/saved.txt"
box=$(window_id '^Quorlin$') || fail "no error report when the list went away"
sleep 2  # forty ticks' time, in which no second report may come
boxes=$(xdotool search --onlyvisible --name '^Quorlin$' | wc -l)
[ "$boxes" = 1 ] || fail "$boxes error reports stacked up"
xdotool windowactivate --sync "$box" key Return
wait_exit "$QPID"
[ "$EXIT_STATUS" = 1 ] || fail "exit status $EXIT_STATUS after the error report"
pass "list removed while rolling: one error report, exit status 1"
mv "$WORK/class/saved.txt" "$WORK/class/quorlin.txt"

# No list: the error report, then a non-zero exit once it is answered.
mkdir "$WORK/empty"
start_quorlin "$WORK/empty"
box=$(window_id '^Quorlin$') || fail "no error report"
xdotool windowactivate --sync "$box" key Return
wait_exit "$QPID"
[ "$EXIT_STATUS" = 1 ] || fail "exit status was $EXIT_STATUS after the error report"
pass "missing list: error report and exit status $EXIT_STATUS"

# A link named after a class reads that class's list.
printf '张三\n' >"$WORK/class/class3a.txt"
rm "$WORK/class/quorlin.txt"
start_quorlin "$WORK/class" class3a
window_id 'Vennox' >/dev/null || fail "class3a did not start on class3a.txt"
pass "a link reads its own list"
