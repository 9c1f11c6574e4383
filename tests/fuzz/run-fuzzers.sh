#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds as the
# first argument, default 60 for the parser and half that for each document target). A crash
# leaves its input in build/fuzz/findings and fails the run; turn it into a regression test.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUVEX_FUZZ=ON -DQUVEX_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target fuzz_parser fuzz_document fuzz_document_text

mkdir -p build/fuzz/findings build/fuzz/corpus/parser build/fuzz/corpus/document build/fuzz/corpus/text
export ASAN_OPTIONS=detect_leaks=0  # the fuzzers keep one kernel alive across inputs
run() {  # name, seconds, corpus, seeds...
  local name=$1 time=$2 corpus=$3
  shift 3
  echo "fuzzing $name for ${time}s"
  build/fuzz/tests/fuzz/$name -max_total_time="$time" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix=build/fuzz/findings/ -print_final_stats=0 "$corpus" "$@" 2>build/fuzz/$name.log ||
    { tail -40 build/fuzz/$name.log; echo "$name found a failure: see build/fuzz/findings"; return 1; }
}
run fuzz_parser "$seconds" build/fuzz/corpus/parser tests/fuzz/corpus/parser
run fuzz_document $((seconds / 2)) build/fuzz/corpus/document data
run fuzz_document_text $((seconds / 2)) build/fuzz/corpus/text
