#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; extra arguments go to every benchmark
# program (for example --benchmark_filter=kernel/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUVEX_BUILD_TESTS=OFF -DQUVEX_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
for program in build/bench/bench/bench_*; do
  [[ -f "$program" && -x "$program" ]] || continue  # generated folders share the prefix
  echo "== ${program##*/}"
  if [[ ${program##*/} == bench_viewer3d ]]; then
    # The viewer widget needs OpenGL from a window system: a virtual display of its own.
    QT_QPA_PLATFORM=xcb tests/on_virtual_display.sh "$program" "$@"
  else
    "$program" "$@"
  fi
done
