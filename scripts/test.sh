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
# intercept_tls_get_addr=0: this compiler's sanitizer runtime takes a dynamic TLS block that
# happens to start 16 bytes into a page for an old glibc's block with a header, reads a bogus
# range from before it, and LeakSanitizer's tracer then crashes at exit ("Tracer caught signal
# 11"). Mesa's threads make such blocks; where one lands depends on the allocation pattern, so
# the same program crashed on every run of one machine and never on another. Without the
# interception dynamic TLS is not scanned for pointers; only the driver keeps allocations there,
# and its libraries are in tests/lsan.supp.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 600

if command -v clang++ >/dev/null && [[ -n "$(find /usr/lib -name 'libclang_rt.fuzzer*.a' -print -quit 2>/dev/null)" ]]; then
  tests/fuzz/run-fuzzers.sh "${QUVEX_FUZZ_SECONDS:-60}"
else
  echo "clang's libFuzzer is not installed: fuzzing skipped"
fi
