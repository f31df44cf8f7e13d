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

mkdir "$WORK/class"
printf '%s\n' 赵一 钱二 孙三 李四 周五 吴六 郑七 王八 冯九 陈十 褚十一 卫十二 蒋十三 沈十四 \
  韩十五 杨十六 朱十七 秦十八 尤十九 许二十 >"$WORK/class/quorlin.txt"
park_pointer
start_main "$WORK/class"
wait_for 10 framed "$WID" || fail "the main window got no frame"
render "$WID" "$OUTDIR/main.png"

preset=$(open_preset_window "$WID")
park_pointer
render "$preset" "$OUTDIR/preset.png"

hide_preset_window "$preset"

dialog=$(open_title_dialog "$WID")
park_pointer
render "$dialog" "$OUTDIR/dialog.png"
