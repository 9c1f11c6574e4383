#!/usr/bin/env bash
# Builds Quvex and starts it: the interactive sheet of quvex-cli on a terminal, or, without
# one, a short demonstration evaluated and printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUVEX_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"

cli=build/release/src/cli/quvex-cli
if [[ -t 0 && -t 1 ]]; then
  exec "$cli"
fi
echo "No terminal: evaluating the demonstration data/demo.qvs with $cli run"
exec "$cli" run data/demo.qvs
