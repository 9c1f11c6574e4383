#!/usr/bin/env bash
# The window's stop controls, the graph's drag resizer and the sheet, driven by real X input on
# a first start (no settings):
#  - the window opens large enough for a graph of the size new graphs get;
#  - on the sheet, Alt+N presses "新規(&N)", and after Shift+Enter on the last line the next line
#    typed goes into a new input line;
#  - a density of Mandelbrot[x, y, 100000000] built from the graph data form is stopped by a
#    click on the form's "中止", and once more by a click on the window's tool bar stop beside
#    the form: each time the form takes a click on "キャンセル" right after (a running build
#    takes no input but the stop command);
#  - a graph's corner handle dragged 200 x 160 pixels grows the graph as much, and the graph
#    keeps that size when another graph was shown; the saved document holds it.
# Usage (under a display, e.g. xvfb-run -a): quvex_window_end_to_end.sh QUVEX QUVEX_CLI
# With SHOTS=FOLDER it leaves pictures of the window there.
set -euo pipefail
quvex=$1 cli=$2
shots=${SHOTS:-}
source "$(dirname "$0")/../../../scripts/quvex-x11.sh"

# Places in the windows (pixels from their top-left corner), as laid out by the toolkit here.
form_density="400 79"    # the kind button "密度" of the form's 2D bar
form_explicit="75 56"    # the kind button "陽関数"
form_ok="252 659"        # "実行(&R)", which reads "中止" while a build runs
form_cancel="338 659"    # "キャンセル"
main_stop="549 38"       # the tool bar's stop command
shot() { [[ -z "$shots" ]] || import -window "$1" "$shots/$2"; }

quvex_start "$quvex"
main=$(wait_window '^Quvex - Untitle$')
eval "$(xdotool getwindowgeometry --shell "$main")"
# The graph page holds the header and a 400 x 300 graph beside the tree, below the tool bars.
[[ $WIDTH -ge 700 && $HEIGHT -ge 530 ]] || fail "a first start opens at $WIDTH x $HEIGHT"
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1000 760 windowfocus --sync "$main"
sleep 0.5

# click WINDOW X Y: a left click at X, Y of WINDOW.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# ---- the sheet
key alt+c                          # the page "計算(&C)"
key alt+n                          # "新規(&N)"
xdotool type --delay 40 '1+1'
key shift+Return
xdotool type --delay 40 '2*3'      # straight on: a new input line is ready
key shift+Return
shot "$main" sheet.png
key alt+t                          # back to the page "グラフ(&T)"

# open_data_form: "グラフ(&G)" → "新しいグラフ(&N)..."; prints the form's id once it has the
# focus, placed below the window's tool bar.
open_data_form() {
  xdotool windowfocus --sync "$main"
  key alt+g n
  local form
  form=$(wait_window '^グラフデータ入力$')
  xdotool windowmove --sync "$form" 200 150 windowfocus --sync "$form"
  sleep 0.3
  echo "$form"
}

# stopped_by NAME [WINDOW X Y]: starts the slow build in a new form and clicks the stop control
# at X, Y of WINDOW (the form's own button without them) while it runs, then "キャンセル": the
# form must close.
stopped_by() {
  local form name=$1
  form=$(open_data_form)
  click "$form" $form_density
  xdotool type --delay 30 'Mandelbrot[x, y, 100000000]'
  key alt+r                        # "実行(&R)": the build starts
  sleep 2
  xdotool search --onlyvisible --name '^グラフデータ入力$' | grep -qx "$form" || fail "the build ended by itself"
  shot "$form" "building-$name.png"
  shot "$main" "building-$name-page.png"
  if [[ $# -gt 1 ]]; then click "$2" "$3" "$4"; else click "$form" $form_ok; fi
  sleep 1
  click "$form" $form_cancel
  wait_window_gone "$form"
}
stopped_by form
stopped_by toolbar "$main" $main_stop

# ---- two graphs; the first resized by its corner handle
build_graph() {
  local form
  form=$(open_data_form)
  click "$form" $form_explicit
  xdotool type --delay 30 "$1"
  key alt+r
  wait_window_gone "$form"
  xdotool windowfocus --sync "$main"
  sleep 0.5
}
build_graph 'Sin[x]'
build_graph 'x^2'
key alt+v p                        # "前のグラフ(&P)": Sin[x]
key alt+g s                        # "グラフの選択(&S)": the handles show
shot "$main" selected.png
# The graph's bottom-right corner: the page starts right of the tree, the graph 20 pixels in,
# below the kind label and the formula.
corner_x=628 corner_y=480
xdotool mousemove --window "$main" "$corner_x" "$corner_y" mousedown 1
sleep 0.2
for step in 1 2 3 4; do
  xdotool mousemove --window "$main" $((corner_x + 50 * step)) $((corner_y + 40 * step))
  sleep 0.1
done
xdotool mouseup 1
sleep 0.5
shot "$main" resized.png
key alt+v n                        # "次のグラフ(&N)", then back
key alt+v p
shot "$main" back.png
save_and_quit "$main" "$work/window.qvp"

# ---- what was saved
info=$("$cli" info "$work/window.qvp")
for line in '"Quvex> 1+1"' '"2"' '"Quvex> 2*3"' '"6"'; do
  grep -qF -- "$line" <<<"$info" || fail "the saved sheet lacks $line: $info"
done
grep -q 'Width = 600\\r\\n  Height = 460' <<<"$info" || fail "the resized graph was not kept at 600 x 460: $info"
echo "PASS"
