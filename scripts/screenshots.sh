#!/usr/bin/env bash
# Makes the README's pictures of the desktop program quvex with the example document, on a
# virtual display: doc/quvex-graph.png (the tree and a 2D graph page), doc/quvex-sheet.png (the
# calculation sheet) and doc/quvex-defined.png (the list of definitions); and
# doc/quvex-graph3d.png, a 3D graph page of the example document data/demo3d.qvp.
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

shot() {
  import -window "$win" "doc/$1"
  echo "doc/$1"
}
shot quvex-graph.png
key alt+c
sleep 0.5
shot quvex-sheet.png
key alt+d
sleep 0.5
shot quvex-defined.png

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
