#!/usr/bin/env bash
# Builds Quvex and starts it. With a display and a terminal: the desktop program quvex with the
# example document data/demo.qvp. On a terminal without a display: the interactive sheet of
# quvex-cli. Without either: renders the graphs of data/demo.qvp into out/ and the 3D graphs of
# data/demo3d.qvp into out/3d/, prints where, and evaluates the demonstration script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUVEX_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"

cli=build/release/src/cli/quvex-cli
if [[ -t 0 && -t 1 ]]; then
  if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec build/release/src/app/quvex data/demo.qvp
  fi
  exec "$cli"
fi
echo "Rendering the graphs of data/demo.qvp into out/ with $cli render:"
"$cli" render data/demo.qvp -o out
echo
echo "Rendering the 3D graphs of data/demo3d.qvp into out/3d/ with $cli render:"
"$cli" render data/demo3d.qvp -o out/3d
echo
echo "Evaluating data/demo.qvs with $cli run:"
exec "$cli" run data/demo.qvs
