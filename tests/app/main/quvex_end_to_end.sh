#!/usr/bin/env bash
# The real program driven by real X input: open a copy of the example document, go to the
# calculation sheet, type and evaluate a line, save under a new name through the File menu's
# keyboard access, quit; the saved file must hold the new sheet line and its result.
# Usage (under a display, e.g. xvfb-run -a): quvex_end_to_end.sh QUVEX QUVEX_CLI DEMO_QVP
set -euo pipefail
quvex=$1 cli=$2 demo=$3
source "$(dirname "$0")/../../../scripts/quvex-x11.sh"

cp "$demo" "$work/demo.qvp"
quvex_start "$quvex" "$work/demo.qvp"
main=$(wait_window '^Quvex - demo$')
xdotool windowsize --sync "$main" 900 640 windowfocus --sync "$main"
sleep 0.5

key alt+c                          # the page "計算(&C)"
# A click below the sheet's last line opens a new input line.
xdotool mousemove --window "$main" 450 560 click 1
sleep 0.3
xdotool type --delay 60 '1+2*3'
key shift+Return                   # evaluate it
save_and_quit "$main" "$work/saved.qvp"

info=$("$cli" info "$work/saved.qvp")
grep -q '"Quvex> 1+2\*3"' <<<"$info" || fail "the saved sheet lacks the new line: $info"
grep -q '"7"' <<<"$info" || fail "the saved sheet lacks the result: $info"
echo "PASS"
