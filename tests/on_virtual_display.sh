#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (xvfb-run -a), and once more when, and only
# when, the display server itself failed to start: xvfb-run -a picks a display number by the lock
# files it finds, and a server of a test that just ended can still hold that number's socket. A
# failure of the command stands as it is.
# Usage: on_virtual_display.sh [XVFB-RUN OPTIONS] COMMAND ARGS...
set -uo pipefail

log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2; do
  xvfb-run -a "$@" 2>"$log"
  status=$?
  cat "$log" >&2
  if [[ $status -eq 0 ]] || ! grep -q '^xvfb-run: error: Xvfb failed to start' "$log" || [[ $attempt -eq 2 ]]; then
    exit "$status"
  fi
  echo "on_virtual_display.sh: the virtual display did not start; once more" >&2
  sleep 1
done
