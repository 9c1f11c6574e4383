#!/usr/bin/env bash
# Runs a test program (sanitizer builds only) and runs it once more when, and only when,
# LeakSanitizer's own stop-the-world tracer crashed at exit. That crash is a fault of the
# sanitizer runtime racing with threads the OpenGL driver ends at exit: the tests had passed
# and no leak check was made, so the second run is the verdict. Any other failure, a leak
# report included, stands as it is.
# Usage: sanitizer_retry.sh PROGRAM ARGS...
set -uo pipefail

log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1
status=$?
cat "$log"
if [[ $status -ne 0 ]] && grep -q '^Tracer caught signal' "$log" &&
   grep -q 'LeakSanitizer has encountered a fatal error' "$log"; then
  echo "sanitizer_retry.sh: LeakSanitizer's tracer crashed at exit; running the program once more" >&2
  exec "$@"
fi
exit "$status"
