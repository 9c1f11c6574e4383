#!/usr/bin/env bash
# The graph picture dialog and the graph page's sliders driven by real X input. A document with
# the graph a Sin[x] + b and sliders a (-5..5 by 0.1) and b (0..5 by 0.5) is opened; the picture
# dialog proposes the graph's name, and a name typed without an extension takes the type chosen
# in the dialog. The sliders are moved to a = 2.1 and b = 3 with the keyboard, the document is
# saved and opened again: the sliders must stand where they were left, the graph with them.
# Usage (under a display, e.g. xvfb-run -a):
#   quvex_picture_slider_end_to_end.sh QUVEX QUVEX_CLI IMAGE_FACTS
set -euo pipefail
quvex=$1 cli=$2 facts=$3
source "$(dirname "$0")/../../../scripts/quvex-x11.sh"

# A home of its own: the pictures folder the dialog starts in does not exist there yet.
export HOME="$work/home"
mkdir -p "$HOME"
"$cli" plot 'a Sin[x] + b' --slider a=-5:5:0.1 --slider b=0:5:0.5 -o "$work/first.png" --save "$work/waves.qvp" \
  >/dev/null
graph='a Sin[x] + b'

# magic FILE: the first bytes of FILE, as text.
magic() { head -c 6 "$1" | tr -c '[:print:]' '.'; }

# start DOC: quvex with DOC, its window ($main) at the top left of the screen. Not in a command
# substitution: the program must belong to this shell, which ends it.
start() {
  quvex_start "$quvex" "$1"
  main=$(wait_window "^Quvex - $(basename "$1" .qvp)\$")
  xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 900 640 windowfocus --sync "$main"
  sleep 0.5
}

# picture_dialog: "ﾌｧｲﾙ(&F)" → "グラフを画像として保存(&G)..."; prints the dialog's id once it has the focus.
picture_dialog() {
  key alt+f g
  local dialog
  dialog=$(wait_other_window "$main")
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  echo "$dialog"
}

# slider N KEYS...: clicks the knob of slider N (from 1, at the start of its groove) and presses KEYS.
slider() {
  local n=$1
  shift
  xdotool mousemove --window "$main" "$knob_x" $((first_knob_y + (n - 1) * 28)) click 1
  sleep 0.3
  key "$@"
}

start "$work/waves.qvp"
# The sliders sit under the formula on the graph page, 28 pixels apart; their knobs start at the
# left end of the groove.
knob_x=297 first_knob_y=193

# ---- the picture dialog: the graph's name is proposed, as PNG, where the folder exists
dialog=$(picture_dialog)
key Return
wait_window_gone "$dialog"
proposed="$HOME/$graph.png"
[[ -f "$proposed" ]] || fail "the dialog did not propose \"$graph.png\" in $HOME: $(ls -A "$HOME")"
[[ "$(magic "$proposed")" == .PNG.. ]] || fail "\"$graph.png\" is no PNG"

# ---- a bare name takes the chosen type: GIF chosen in the type list, export4 typed
xdotool windowfocus --sync "$main"
dialog=$(picture_dialog)
key Tab Down                          # from the name box to the type list: PNG → GIF
key shift+Tab ctrl+a
xdotool type --delay 30 "$work/export4"
key Return
wait_window_gone "$dialog"
[[ -f "$work/export4.gif" ]] || fail "a bare name with GIF chosen gave $(ls "$work" | grep export4 || echo nothing)"
[[ "$(magic "$work/export4.gif")" == GIF89a ]] || fail "export4.gif is no GIF"
[[ ! -e "$work/export4.bmp" ]] || fail "a bitmap was written as well"

# ---- the sliders: a to 2.1 (71 positions of 100, Page Down moves 4) and b to 3 (6 of 10, by 2)
xdotool windowfocus --sync "$main"
slider 1 $(printf 'Next %.0s' $(seq 17)) Right Right Right
slider 2 Next Next Next
xdotool windowfocus --sync "$main"
dialog=$(picture_dialog)
key ctrl+a
xdotool type --delay 30 "$work/moved.png"
key Return
wait_window_gone "$dialog"
save_and_quit "$main" "$work/sliders.qvp"

info=$("$cli" info "$work/sliders.qvp")
positions=$(sed -n 's/^ *"PosValue": *\([^,]*\),*$/\1/p' <<<"$info" | tr '\n' ' ')
awk -v p="$positions" 'BEGIN { n = split(p, v, " "); d1 = v[1] - 2.1; d2 = v[2] - 3;
  exit !(n == 2 && d1 * d1 < 1e-18 && d2 * d2 < 1e-18) }' || fail "the saved sliders stand at $positions"

# ---- opened again: the sliders and the graph where they were left
start "$work/sliders.qvp"
dialog=$(picture_dialog)
key ctrl+a
xdotool type --delay 30 "$work/reopened.png"
key Return
wait_window_gone "$dialog"
"$facts" same "$work/moved.png" "$work/reopened.png" || fail "the graph reopens unlike it was left"
if "$facts" same "$work/moved.png" "$HOME/$graph.png" 2>/dev/null; then fail "moving the sliders did not change the graph"; fi
xdotool windowfocus --sync "$main"
key alt+f x                           # nothing changed since it was opened: nothing is asked
wait_quvex_exit
echo "PASS"
