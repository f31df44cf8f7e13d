#!/usr/bin/env bash
# The real program on a real X server: where the three windows stand, how big their client
# areas are and which of them carry a frame, as the server and the window manager have them.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/quorlin.sh
source "$here/../lib/quorlin.sh"
harness_begin "$1"
start_x_server

read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')

# window_type <id>: the first type the window asks for; taskbars leave utility windows out.
window_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE | sed 's/^[^=]*= //; s/,.*//'; }
# fixed_size <id> <w> <h>: the size hints forbid any other size.
fixed_size() {
  local hints
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  grep -q "minimum size: $2 by $3" <<<"$hints" && grep -q "maximum size: $2 by $3" <<<"$hints"
}

mkdir "$WORK/class"
printf '甲一\n乙二\n丙三\n丁四\n戊五\n己六\n庚七\n辛八\n壬九\n癸十\n' >"$WORK/class/quorlin.txt"
start_quorlin "$WORK/class"

# The main window: 494 x 72 in a frame, centred when first shown.
main=$(window_id 'Vennox') || fail "main window did not appear"
wait_for 10 framed "$main" || fail "the main window got no frame"
read -r x y w h < <(client_geometry "$main") || fail "the main window is gone"
read -r fx fy fw fh < <(frame_geometry "$main") || fail "the main window is gone"
[ "$w $h" = "494 72" ] || fail "main client area is ${w}x${h}"
# Whether a desktop centres the client area or the whole frame, the client's centre lies
# no further from the screen's centre than the frame is thick.
dx=$((2 * x + w - screen_w)); dx=${dx#-}
dy=$((2 * y + h - screen_h)); dy=${dy#-}
((dx <= 2 * (fw - w) && dy <= 2 * (fh - h))) ||
  fail "main window not centred: client at $x,$y in a ${fw}x${fh} frame at $fx,$fy"
fixed_size "$main" 494 72 || fail "the main window can be resized"
[ "$(window_type "$main")" = _NET_WM_WINDOW_TYPE_NORMAL ] || fail "main window type $(window_type "$main")"
pass "main window ${w}x${h} at $x,$y, centred, in a ${fw}x${fh} frame at $fx,$fy"

# The preset window: q, l, n typed into the main window. 256 x 449, centred, no frame at all.
preset=$(open_preset_window "$main")
px=$(((screen_w - 256) / 2))
py=$(((screen_h - 449) / 2))
wait_for 10 geometry_is "$preset" "$px $py 256 449" ||
  fail "preset client area is $(client_geometry "$preset"), not $px $py 256 449"
framed "$preset" && fail "the preset window has a frame: $(frame_geometry "$preset")"
[ "$(window_type "$preset")" = _NET_WM_WINDOW_TYPE_UTILITY ] ||
  fail "preset window type $(window_type "$preset")"
pass "preset window 256x449 at $px,$py, its client area its whole window"

# "保存更改并隐藏" hides it and gives the main window back.
hide_preset_window "$preset"

# The title dialog: the popup menu's second item. 402 x 71, client area at (184, 250).
dialog=$(open_title_dialog "$main")
wait_for 10 geometry_is "$dialog" "184 250 402 71" ||
  fail "dialog client area is $(client_geometry "$dialog"), not 184 250 402 71"
fixed_size "$dialog" 402 71 || fail "the title dialog can be resized"
[ "$(window_type "$dialog")" = _NET_WM_WINDOW_TYPE_UTILITY ] ||
  fail "dialog window type $(window_type "$dialog")"
read -r _ _ dfw dfh < <(frame_geometry "$dialog") || fail "the title dialog is gone"
pass "title dialog 402x71 at 184,250 in a ${dfw}x${dfh} frame"
