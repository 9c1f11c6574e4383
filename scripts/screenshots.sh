#!/usr/bin/env bash
# Makes the README's pictures of the desktop program quvex with the example document, on a
# virtual display: doc/quvex-graph.png (the tree and a 2D graph page), doc/quvex-sheet.png (the
# calculation sheet), doc/quvex-defined.png (the list of definitions), doc/quvex-dataform-2d.png
# and doc/quvex-dataform-3d.png (the graph data form for a 2D and a 3D kind), doc/quvex-gif.png
# (the GIF form with its preview), doc/quvex-graph-edit-*.png (the pages of the 2D graph edit
# dialog), doc/quvex-options-*.png (the pages of the options dialog), doc/quvex-graph3d.png
# (a 3D graph page of the example document data/demo3d.qvp) and doc/quvex-graph3d-edit-*.png
# (the pages and sub-pages of the 3D graph edit dialog).
# Usage: scripts/screenshots.sh [QUVEX]  (a program already built; else a release build is made)
set -euo pipefail
cd "$(dirname "$0")/.."
quvex=$(realpath -m "${1:-build/release/src/app/quvex}")

if [[ -z "${QUVEX_ON_VIRTUAL_DISPLAY:-}" ]]; then
  scripts/install-deps.sh --screenshots
  if [[ $# -eq 0 ]]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUVEX_BUILD_TESTS=OFF >/dev/null
    cmake --build build/release -j "$(nproc)" --target quvex
  fi
  exec env QUVEX_ON_VIRTUAL_DISPLAY=1 xvfb-run -a -s "-screen 0 1100x800x24" "$0" "$quvex"
fi
source scripts/quvex-x11.sh

cp data/demo.qvp "$work/demo.qvp"
mkdir -p doc
quvex_start "$quvex" "$work/demo.qvp"
win=$(wait_window '^Quvex - demo$')
xdotool windowmove --sync "$win" 0 0 windowsize --sync "$win" 1000 720 windowfocus --sync "$win"
sleep 1.5

# shot FILE [WINDOW]: a picture of the main window, or of WINDOW.
shot() {
  import -window "${2:-$win}" "doc/$1"
  echo "doc/$1"
}
shot quvex-graph.png
key alt+c
sleep 0.5
shot quvex-sheet.png
key alt+d
sleep 0.5
shot quvex-defined.png

# The data form of a new graph, which takes over the input of the graph shown (the example's
# animation): a 2D kind, then the first 3D kind with an input of its own.
key alt+t
key alt+g n
form=$(wait_window '^グラフデータ入力$')
xdotool windowmove --sync "$form" 0 0 windowfocus --sync "$form"
sleep 1
shot quvex-dataform-2d.png "$form"
xdotool mousemove --window "$form" 135 23 click 1  # the tab "3D（立体）" of the kind bars
sleep 0.5
xdotool type --delay 30 'Sin[x] Cos[y]'
sleep 0.5
shot quvex-dataform-3d.png "$form"
key Escape
wait_window_gone "$form"

# The GIF form of the example's animation, once its preview is made.
xdotool windowfocus --sync "$win"
key alt+f i
gif=$(wait_window '^GIFアニメ作成フォーム$')
xdotool windowfocus --sync "$gif"
key alt+c
sleep 2
shot quvex-gif.png "$gif"
key alt+x
wait_window_gone "$gif"

# The four pages of the 2D graph edit dialog on the example's animation.
xdotool windowfocus --sync "$win"
key alt+g o
edit=$(wait_window '^グラフ\(2D\)の編集$')
xdotool windowfocus --sync "$edit"
sleep 1
for page in series graph axis lines; do
  shot "quvex-graph-edit-$page.png" "$edit"
  key ctrl+Tab
  sleep 0.5
done
key Escape
wait_window_gone "$edit"

# The pages of the options dialog ("表示(&V)" → "環境オブション(&O)..."), each turned to by a
# click on its tab: the outer tabs "2D（平面）", "3D（立体）", "全般" in the dialog's top row, the
# pages of each below them. Escape cancels the dialog: the settings stay as they were.
xdotool windowfocus --sync "$win"
key alt+v o
options=$(wait_window '^Quvex環境オプション$')
xdotool windowmove --sync "$options" 0 0 windowfocus --sync "$options"
sleep 1
# option_pages OUTER_X PREFIX X:NAME...: turns to an outer tab, then shoots each of its pages.
option_pages() {
  local outer=$1 prefix=$2 page
  shift 2
  xdotool mousemove --window "$options" "$outer" 23 click 1
  sleep 0.5
  for page in "$@"; do
    xdotool mousemove --window "$options" "${page%%:*}" 49 click 1
    sleep 0.5
    shot "quvex-options-$prefix-${page#*:}.png" "$options"
  done
}
option_pages 55 2d 42:graph 108:lines 180:markers 246:contours 300:regions 365:samples
option_pages 145 3d 48:viewer 115:graph 187:surfaces 265:samples
xdotool mousemove --window "$options" 213 23 click 1
sleep 0.5
shot quvex-options-general.png "$options"
key Escape
wait_window_gone "$options"

# The 3D page: the program again, with the 3D example document; its first graph, the saddle.
kill "$pid"
wait "$pid" || true
cp data/demo3d.qvp "$work/demo3d.qvp"
quvex_start "$quvex" "$work/demo3d.qvp"
win=$(wait_window '^Quvex - demo3d$')
xdotool windowmove --sync "$win" 0 0 windowsize --sync "$win" 1000 720 windowfocus --sync "$win"
sleep 1
key alt+v p alt+v p alt+v p alt+v p   # "表示(&V)" → "前のグラフ(&P)", up to the first graph
sleep 2
shot quvex-graph3d.png

# The 3D graph edit dialog on the saddle: its four pages, and the second sub-page of "系列" and
# of "軸". Ctrl+Tab turns the page while the focus is on the pages' tabs; Right turns a sub-page
# while the focus is on its tabs.
key alt+g o
edit=$(wait_window '^グラフ\(3D\)の編集$')
xdotool windowfocus --sync "$edit"
sleep 1
shot quvex-graph3d-edit-graph.png "$edit"
key ctrl+Tab                       # "系列", the focus on the pages' tabs
shot quvex-graph3d-edit-series.png "$edit"
key Tab Tab Right                  # the series list, the sub-page tabs: "ワイヤーフレーム"
shot quvex-graph3d-edit-wire.png "$edit"
key shift+Tab shift+Tab ctrl+Tab   # back to the pages' tabs: "軸"
shot quvex-graph3d-edit-axis.png "$edit"
key Tab Tab Tab Right              # the axis chosen, "表示(&V)", the sub-page tabs: "ラベル"
shot quvex-graph3d-edit-labels.png "$edit"
key shift+Tab shift+Tab shift+Tab ctrl+Tab  # back to the pages' tabs: "壁"
shot quvex-graph3d-edit-wall.png "$edit"
key Escape
wait_window_gone "$edit"
