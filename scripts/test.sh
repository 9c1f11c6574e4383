#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test;
# then, when clang's libFuzzer is available, fuzzes the parser and printer for about a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test

jobs=$(nproc)
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUVEX_SANITIZE=ON -DQUVEX_BUILD_TESTS=ON -DQUVEX_BUILD_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 600

if command -v clang++ >/dev/null && [[ -n "$(find /usr/lib -name 'libclang_rt.fuzzer*.a' -print -quit 2>/dev/null)" ]]; then
  tests/fuzz/run-fuzzers.sh "${QUVEX_FUZZ_SECONDS:-60}"
else
  echo "clang's libFuzzer is not installed: fuzzing skipped"
fi
