#!/usr/bin/env bash
# The real program on a real X server: title, stay-on-top, a roll that changes the picture
# and a stop that freezes it, and the error report when the list is missing.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/quorlin.sh
source "$here/../lib/quorlin.sh"
harness_begin "$1"
start_x_server

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n丁四\n戊五\n己六\n庚七\n辛八\n' >"$WORK/class/quorlin.txt"
start_main "$WORK/class"
title_and_on_top "$WID"
roll_and_stop "$WID"

# The list removed while rolling: one error report, nothing ticks behind it, then the end.
click_pick "$WID"
changes "$WID" 10 || fail "the roll did not start again"
mv "$WORK/class/quorlin.txt" "$WORK/class/saved.txt"
box=$(window_id '^Quorlin$') || fail "no error report when the list went away"
# No second report may come in forty ticks' time. It is looked for all through that time,
# not only at its end. A settle then shows that the program's event loop has come round
# since, so that a tick due meanwhile has had its turn; the window manager gets a moment
# more to map a report that tick might have asked for.
reports() { program_windows --name '^Quorlin$' | wc -l; }
stacked() { (($(reports) > 1)); }
wait_for 2 stacked && fail "$(reports) error reports stacked up"
settle
wait_for 0.5 stacked && fail "$(reports) error reports stacked up"
boxes=$(reports)
[ "$boxes" = 1 ] || fail "$boxes error reports stacked up"
answer_report "$box"
pass "list removed while rolling: one error report, exit status 1"
mv "$WORK/class/saved.txt" "$WORK/class/quorlin.txt"

# No list: the error report, then a non-zero exit once it is answered.
mkdir "$WORK/empty"
start_quorlin "$WORK/empty"
box=$(window_id '^Quorlin$') || fail "no error report"
answer_report "$box"
pass "missing list: error report and exit status $EXIT_STATUS"

# A link named after a class reads that class's list.
printf '张三\n' >"$WORK/class/class3a.txt"
rm "$WORK/class/quorlin.txt"
start_quorlin "$WORK/class" class3a
window_id 'Vennox' >/dev/null || fail "class3a did not start on class3a.txt"
pass "a link reads its own list"
