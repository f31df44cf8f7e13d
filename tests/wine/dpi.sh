#!/usr/bin/env bash
# dpi.sh <quorlin.exe> <wine-run.sh>: the Windows program on a display of QUORLIN_DPI dots
# per inch (120, 144, 192, 288: 125 % to 300 %), set as Windows sets it, in the registry of
# a private copy of the wine prefix: the main window comes up whole, its client area the
# designed size scaled; a name is drawn at the screen's resolution, not as a smaller
# picture scaled up; and docked in wine's virtual desktop the window leaves 3 of its pixels
# on the screen, in the screen's pixels, and comes back whole when the cursor goes into the
# edge.
here=$(dirname "$0")
# shellcheck source=../lib/harness.sh
source "$here/../lib/harness.sh"
# shellcheck source=../lib/x11.sh
source "$here/../lib/x11.sh"
# shellcheck source=../lib/quorlin.sh
source "$here/../lib/quorlin.sh"
# shellcheck source=../lib/wine.sh
source "$here/../lib/wine.sh"
DPI=${QUORLIN_DPI:?QUORLIN_DPI names the dots per inch, e.g. 144}
harness_begin "$1"
FAIL_CONTEXT="$DPI DPI"
# scaled <logical px>: the length in the screen's pixels, as Qt rounds it (qRound: half up).
scaled() { echo $((($1 * DPI + 48) / 96)); }
# The screen a 1280x720 one would be at 96 DPI: 1600x900 at 125 %, up to 3840x2160 at 300 %.
SCREEN_SIZE="$(scaled 1280)x$(scaled 720)x24"
QUORLIN_WM=none start_x_server
# The prefix's display DPI is changed, and no other test is to see it: a copy of the prefix
# takes it, and goes with the test's folder however the test ends.
private_prefix "$2" "$WORK/prefix"
wine_begin "$2"
# Wine 8.0 reads the system DPI once in each process, in sysparams_init
# (dlls/win32u/sysparams.c): HKCU\Control Panel\Desktop\LogPixels, else LogPixels under
# HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts (HKEY_CURRENT_CONFIG),
# else 96. Windows keeps the user's setting in the first.
"$WINE_RUN" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$DPI" /f \
  >"$WORK/reg.log" 2>&1 || fail "could not set LogPixels: $(cat "$WORK/reg.log")"
wine_end_session

mkdir "$WORK/class"
printf '甲一\r\n乙二\r\n丙三\r\n丁四\r\n' >"$WORK/class/quorlin.txt"
(cd "$WORK/class" && in_wine_desktop "$WINDOWS_PROGRAM") >"$WORK/quorlin.log" 2>&1 &
QPID=$!
PIDS+=("$QPID")
wid=$(wine_window 'Vennox') || fail "the main window did not appear"
park_pointer

# place: "x y w h" of the whole window, wine's frame included.
place() { xgeometry "$wid"; }
# colour_region <picture> <colour>: "x y w h" around the largest patch of that colour in the
# picture, one pixel reaching the next by a side.
colour_region() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" \
    -define connected-components:verbose=true -connected-components 4 null: |
    awk '/srgb\(255,255,255\)/ { if ($4 > area) { area = $4; box = $2 } }
      END { if (box == "") exit 1; split(box, b, /[x+]/); print b[3], b[4], b[1], b[2] }'
}
# client: "x y w h" of the client area on the screen: the patch of the form's own colour,
# which surrounds every control (the icon in the caption has specks of it).
client() {
  local x y box
  read -r x y _ _ < <(place) || return 1
  picture "$wid" window
  box=$(colour_region "$WORK/window.png" '#FFFFC0') || return 1
  read -r bx by bw bh <<<"$box" || return 1
  echo $((x + bx)) $((y + by)) "$bw" "$bh"
}
read -r dw dh < <(designed_size form1) || fail "no designed size"
want_w=$(scaled "$dw")
want_h=$(scaled "$dh")
near() { (($1 - $2 <= 1 && $2 - $1 <= 1)); }
client_scaled() {
  read -r _ _ cw ch < <(client) || return 1
  near "$cw" "$want_w" && near "$ch" "$want_h"
}
wait_for 10 client_scaled ||
  fail "the client area is $(client | cut -d' ' -f3,4 | tr ' ' x), not ${want_w}x$want_h ±1"
pass "client area $(client | cut -d' ' -f3,4 | tr ' ' x) (designed ${dw}x$dh), window $(place)"

# click_on <control>: a click in the middle of a control, where the form places it, scaled.
click_on() {
  local x y cx cy bx by
  read -r x y _ _ < <(place) || fail "the window is gone"
  read -r cx cy _ _ < <(client) || fail "no client area in the window"
  read -r bx by < <(designed_centre form1 "$1") || fail "no $1 in the form"
  click_at "$wid" $((cx - x + $(scaled "$bx"))) $((cy - y + $(scaled "$by")))
}
# quiet <seconds>: the window's picture holds still for that long.
quiet() {
  local deadline
  deadline=$(deadline_in "$1")
  picture "$wid" quiet0
  until past "$deadline"; do
    sleep 0.05
    picture "$wid" quiet1
    differs quiet0 quiet1 && return 1
  done
  return 0
}

# A name drawn for the screen has edges finer than the form's own pixels; one drawn at 96 DPI
# and scaled up has none: smoothly scaled, its edges are spread over the scale's pixels;
# scaled by repeating pixels, it is a copy of a smaller picture, pixel for pixel.
# sharp <picture>: the picture, in grey, holds detail finer than the logical grid. Two
# round trips through that grid tell: scaled down to the logical size and smoothly back up,
# a picture drawn for the screen loses at least 1.8 times what that round trip then loses
# again (2.1 to 2.9 measured; 1.45 to 1.6 for pictures scaled up smoothly, whose detail one
# round trip has taken away already); and sampled down and back up by repeating pixels, at
# each alignment of the grid, it loses at least half of what the smooth trip lost (1.1 to
# 1.5 measured; 0 to 0.11 for pictures scaled up by repeating pixels). Prints the figures.
sharp() {
  local w h lw lh period ox oy cw ch lost again blocky=9 e
  convert "$1" -colorspace gray "$WORK/grey.png"
  read -r w h < <(identify -format '%w %h\n' "$WORK/grey.png") || return 1
  lw=$(((w * 96 + DPI / 2) / DPI))
  lh=$(((h * 96 + DPI / 2) / DPI))
  convert "$WORK/grey.png" -resize "${lw}x$lh!" -resize "${w}x$h!" "$WORK/trip.png"
  convert "$WORK/trip.png" -resize "${lw}x$lh!" -resize "${w}x$h!" "$WORK/trip2.png"
  lost=$(rmse grey trip)
  again=$(rmse trip trip2)
  # The grid repeats every DPI / gcd(DPI, 96) of the screen's pixels: 5 at 125 %.
  period=$((DPI / $(gcd "$DPI" 96)))
  for ((ox = 0; ox < period; ox++)); do
    for ((oy = 0; oy < period; oy++)); do
      cw=$((w - ox))
      ch=$((h - oy))
      convert "$WORK/grey.png" -crop "${cw}x$ch+$ox+$oy" +repage "$WORK/part.png"
      convert "$WORK/part.png" -sample "$(((cw * 96 + DPI / 2) / DPI))x$(((ch * 96 + DPI / 2) / DPI))!" \
        -sample "${cw}x$ch!" "$WORK/blocks.png"
      e=$(rmse part blocks)
      blocky=$(awk -v a="$e" -v b="$blocky" 'BEGIN { print (a < b) ? a : b }')
    done
  done
  awk -v lost="$lost" -v again="$again" -v blocky="$blocky" 'BEGIN {
    smooth = again > 0 ? lost / again : 99; sampled = lost > 0 ? blocky / lost : 0
    printf "smooth trip %.2f (at least 1.8), sampled trip %.2f (at least 0.5)\n", smooth, sampled
    exit !(smooth >= 1.8 && sampled >= 0.5) }'
}
# rmse <a> <b>: the root-mean-square difference of two pictures in WORK, 0 to 1.
rmse() { compare -metric RMSE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 | sed 's/.*(\(.*\))$/\1/'; }
gcd() { local a=$1 b=$2 t; while ((b)); do t=$((a % b)); a=$b; b=$t; done; echo "$a"; }

echo "== a name drawn at the screen's resolution"
click_on Command1
changes "$wid" 10 || fail "the roll did not change the window"
click_on Command1
park_pointer
wait_for 10 quiet 0.5 || fail "the window kept changing after the stop"
picture "$wid" name
read -r lx ly lw lh < <(colour_region "$WORK/name.png" '#C0C0FF') || fail "no name label"
convert "$WORK/name.png" -crop "${lw}x$lh+$lx+$ly" +repage "$WORK/label.png"
figures=$(sharp "$WORK/label.png") || fail "the name is drawn as a smaller picture scaled up: $figures"
pass "the name (${lw}x$lh) is drawn at the screen's resolution: $figures"
# The check tells those apart: the same name, scaled down to the logical size and back up
# smoothly or by repeating pixels, fails it.
read -r llw llh <<<"$(((lw * 96 + DPI / 2) / DPI)) $(((lh * 96 + DPI / 2) / DPI))"
convert "$WORK/label.png" -resize "${llw}x$llh!" -resize "${lw}x$lh!" "$WORK/smoothed.png"
convert "$WORK/label.png" -resize "${llw}x$llh!" -sample "${lw}x$lh!" "$WORK/blocky.png"
for fake in smoothed blocky; do
  figures=$(sharp "$WORK/$fake.png") && fail "the check passes the name scaled up ($fake): $figures"
  pass "the name scaled up ($fake) fails the check: $figures"
done

echo "== docking"
# The bare desktop's colour, below where the window docks.
shot "$WORK/screen.png"
bare=$(convert "$WORK/screen.png" -format "%[pixel:p{2,$((SCREEN_H - 2))}]" info:)
# strip <edge>: how many of the screen's pixels deep the window shows at that edge, at the
# middle of its span: the run of pixels from the edge inwards that are not the desktop's.
strip() {
  local x y w h line
  read -r x y w h < <(place) || fail "the window is gone"
  case $1 in
    top) line="1x60+$((x + w / 2))+0" ;;
    left) line="60x1+0+$((y + h / 2))" ;;
    right) line="60x1+$((SCREEN_W - 60))+$((y + h / 2))" ;;
  esac
  import -window root -crop "$line" +repage "$WORK/line.txt" 2>/dev/null || fail "no picture of the $1 edge"
  grep -v '^#' "$WORK/line.txt" | sed 's/.* \([a-z]*([^)]*)\)$/\1/' |
    if [ "$1" = right ]; then tac; else cat; fi |
    awk -v bare="$bare" '$0 == bare { exit } { n++ } END { print n + 0 }'
}
# 3 logical pixels, which Qt turns into the screen's by qRound (half up): 4, 5, 6 and 9 at
# 125, 150, 200 and 300 %. The program measures wine's frame in whole logical pixels, each
# side rounded to the nearest (windowPlaceNow), so the window may dock up to one of the
# screen's pixels shallower or deeper than that: 5 measured at 200 %.
want_strip=$(scaled 3)
hidden_at() { local d; d=$(strip "$1"); near "$d" "$want_strip"; }
whole() {
  local x y w h
  read -r x y w h < <(place) || return 1
  ((x >= 0 && y >= 0 && x + w <= SCREEN_W && y + h <= SCREEN_H))
}
# drag <x> <y>: the window dragged by its caption until its top-left is there.
drag() {
  local x y w cy gx gy
  read -r x y w _ < <(place) || fail "the window is gone"
  read -r _ cy _ _ < <(client) || fail "no client area in the window"
  gx=$((x + w / 3))
  gy=$(((y + cy) / 2))
  drag_by "$wid" "$gx" "$gy" $((gx + $1 - x)) $((gy + $2 - y)) followed
}
whole || fail "the window is not whole on the ${SCREEN_W}x$SCREEN_H screen: at $(place)"
pass "the window is whole on the ${SCREEN_W}x$SCREEN_H screen"
read -r _ _ w h < <(place) || fail "the window is gone"
mid_x=$(((SCREEN_W - w) / 2))
mid_y=$(((SCREEN_H - h) / 2))
for edge in top left right; do
  FAIL_CONTEXT="$DPI DPI, $edge"
  case $edge in
    top) drag "$mid_x" -8 ;;
    left) drag -8 "$mid_y" ;;
    right) drag $((SCREEN_W - w + 8)) "$mid_y" ;;
  esac
  xdotool mousemove $((SCREEN_W / 2)) $((SCREEN_H * 3 / 4))
  wait_for 10 hidden_at "$edge" ||
    fail "no strip of $want_strip ±1 px: $(strip "$edge") px deep, the window at $(place)"
  pass "docked: a strip of $(strip "$edge") px, the window at $(place)"
  read -r x y w h < <(place) || fail "the window is gone"
  case $edge in
    top) xdotool mousemove $((x + w / 2)) 0 ;;
    left) xdotool mousemove 0 $((y + h / 2)) ;;
    right) xdotool mousemove $((SCREEN_W - 1)) $((y + h / 2)) ;;
  esac
  wait_for 10 whole || fail "did not come back whole: at $(place)"
  # and stays so: at 125 % it was seen whole at x=971, then settled at 975, 1 px past the edge.
  holds_for 1 "did not stay whole: at $(place)" whole
  pass "the cursor pushed into the edge brings it back whole at $(place)"
  drag "$mid_x" "$mid_y"
  wait_for 10 whole || fail "did not come back to the middle: at $(place)"
done
