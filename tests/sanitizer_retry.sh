#!/usr/bin/env bash
# Runs a test program (sanitizer builds only) and runs it again, up to twice more, when, and only
# when, LeakSanitizer's own stop-the-world tracer crashed at exit. That crash is a fault of the
# sanitizer runtime racing with threads the OpenGL driver ends at exit; on a loaded machine it
# has struck the same program twice in a row. The tests had passed and no leak check was made,
# so a run without the crash is the verdict. Any other failure, a leak report included, stands
# as it is.
# Usage: sanitizer_retry.sh PROGRAM ARGS...
set -uo pipefail

log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2 3; do
  "$@" >"$log" 2>&1
  status=$?
  cat "$log"
  if [[ $status -eq 0 || $attempt -eq 3 ]] || ! grep -q '^Tracer caught signal' "$log" ||
     ! grep -q 'LeakSanitizer has encountered a fatal error' "$log"; then
    exit "$status"
  fi
  echo "sanitizer_retry.sh: LeakSanitizer's tracer crashed at exit; running the program again" >&2
done
