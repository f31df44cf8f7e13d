#!/usr/bin/env bash
# render-windows.sh <quorlin binary> <outdir>
# Pictures of the three windows as a real X server (Xvfb + openbox) draws them, each cut
# to its window manager frame: main.png, preset.png and dialog.png in <outdir>.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 <quorlin binary> <outdir>" >&2
  exit 2
fi
mkdir -p "$2"
OUTDIR=$(cd "$2" && pwd)
# shellcheck source=../tests/lib/harness.sh
source "$(dirname "$0")/../tests/lib/harness.sh"
# shellcheck source=../tests/lib/x11.sh
source "$(dirname "$0")/../tests/lib/x11.sh"
# shellcheck source=../tests/lib/quorlin.sh
source "$(dirname "$0")/../tests/lib/quorlin.sh"
harness_begin "$1"
start_x_server

screen_h=$(xwininfo -root | awk '/Height:/{print $2}')


# Keeps the pointer off every window, so that no control shows a hover state.
park_pointer() { xdotool mousemove 10 $((screen_h - 10)); }

# settled <x y w h>: two pictures of the rectangle a moment apart are the same, i.e. the
# program has finished drawing it. Leaves the picture in $WORK/settled.png.
settled() {
  local geometry="${3}x${4}+${1}+${2}"
  import -window root -crop "$geometry" +repage "$WORK/before.png"
  sleep 0.2
  import -window root -crop "$geometry" +repage "$WORK/settled.png"
  compare -metric AE "$WORK/before.png" "$WORK/settled.png" null: 2>/dev/null
}

# render <window id> <file>: the window in its frame, once it is fully drawn.
render() {
  local rect
  read -r -a rect < <(frame_geometry "$1") || fail "window $1 is gone"
  wait_for 10 settled "${rect[@]}" || fail "window $1 kept changing"
  cp "$WORK/settled.png" "$OUTDIR/$2"
  echo "$OUTDIR/$2: ${rect[2]}x${rect[3]} at ${rect[0]},${rect[1]}"
}

mkdir "$WORK/class"
printf '%s\n' 赵一 钱二 孙三 李四 周五 吴六 郑七 王八 冯九 陈十 褚十一 卫十二 蒋十三 沈十四 \
  韩十五 杨十六 朱十七 秦十八 尤十九 许二十 >"$WORK/class/quorlin.txt"
park_pointer
start_quorlin "$WORK/class"

main=$(window_id 'Vennox') || fail "main window did not appear"
wait_for 10 framed "$main" || fail "the main window got no frame"
render "$main" main.png

preset=$(open_preset_window "$main")
park_pointer
render "$preset" preset.png

hide_preset_window "$preset"

dialog=$(open_title_dialog "$main")
park_pointer
render "$dialog" dialog.png
