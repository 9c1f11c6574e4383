#!/usr/bin/env bash
# Runs a test program on the X display (under xvfb-run -a) once the display takes connections.
# Usage: run_on_x11.sh PROGRAM ARGS...
set -euo pipefail
source "$(dirname "$0")/../../scripts/quvex-x11.sh"

quvex_start "$@"
status=0
wait "$pid" || status=$?
pid=""
exit "$status"
