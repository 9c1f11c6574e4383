#!/usr/bin/env bash
# The graph data form, the graph page's slider and the GIF form driven by real X input: in a new
# document make the explicit graph Sin[a x] with a slider for a, save its picture from the
# window, drag the slider, make the animated graph Sin[x + t] and its GIF through the GIF form,
# save the document and quit. Then the saved document must hold both graphs and the slider, the
# GIF must be animated with every frame, and quvex-cli must render the first graph to the very
# pixels the window saved.
# Usage (under a display, e.g. xvfb-run -a):
#   quvex_graph_end_to_end.sh QUVEX QUVEX_CLI IMAGE_FACTS
set -euo pipefail
quvex=$1 cli=$2 facts=$3
source "$(dirname "$0")/../../../scripts/quvex-x11.sh"

frames=16  # the data form's default frame count
quvex_start "$quvex"
main=$(wait_window '^Quvex - Untitle$')
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 900 640 windowfocus --sync "$main"
sleep 0.5

# open_data_form: "グラフ(&G)" → "新しいグラフ(&N)..."; prints the form's id once it has the focus.
open_data_form() {
  key alt+g n
  local form
  form=$(wait_window '^グラフデータ入力$')
  xdotool windowfocus --sync "$form"
  sleep 0.3
  echo "$form"
}

# build_graph FORM: "実行(&R)" builds the graph, and the form closes.
build_graph() {
  key alt+r
  wait_window_gone "$1"
  xdotool windowfocus --sync "$main"
  sleep 0.5
}

# save_graph_picture FILE: "ﾌｧｲﾙ(&F)" → "グラフを画像として保存(&G)..."; PNG by the name's extension.
save_graph_picture() {
  key alt+f g
  answer_file_dialog "$1" "$main"
  xdotool windowfocus --sync "$main"
  [[ -s "$1" ]] || fail "the window saved no picture $1"
}

# ---- the explicit graph with a slider
form=$(open_data_form)
# The kind buttons: the explicit kind's is the first of the 2D bar, at the form's top left.
xdotool mousemove --window "$form" 75 56 click 1
sleep 0.3
xdotool type --delay 40 'Sin[a x]'   # choosing a kind puts the caret in the input
# Tab twice reaches the tabs of the field pages (past the preview); Right turns to
# "スライダー", whose "追加(&A)" adds the row a, -5, 5, 0.1 and leaves the focus on the tabs.
key Tab Tab Right
key alt+a
# Into the grid, to its first cell, and each cell edited in turn: Tab ends one cell's editor
# and opens the next one's; Return ends the last.
key Tab ctrl+Home F2
for cell in a 0 3 0.1; do
  key ctrl+a
  xdotool type --delay 40 "$cell"
  [[ "$cell" == 0.1 ]] && key Return || key Tab
done
build_graph "$form"
save_graph_picture "$work/window.png"

# The slider sits under the formula on the graph page; its knob starts at the left end (a = 0).
xdotool mousemove --window "$main" 297 193 mousedown 1
sleep 0.2
for x in 320 350 380 400; do xdotool mousemove --window "$main" "$x" 193; sleep 0.1; done
xdotool mouseup 1
sleep 0.5
save_graph_picture "$work/moved.png"
if cmp -s "$work/window.png" "$work/moved.png"; then fail "dragging the slider did not change the graph"; fi

# ---- the animated graph and its GIF
form=$(open_data_form)
key ctrl+a
xdotool type --delay 40 'Sin[x + t]'
# "アニメーション" is the third page; its first control is the check box "有効にする".
key Tab Tab Right Right Tab space
key alt+u ctrl+a                     # "終値(&U)"
xdotool type --delay 40 '2 Pi'
build_graph "$form"

key alt+f i                          # "GIF アニメの作成(&I)..."
gif=$(wait_window '^GIFアニメ作成フォーム$')
xdotool windowfocus --sync "$gif"
sleep 0.3
key alt+c                            # "作成(&C)"
# While the frames are rendered the form takes no input but the stop command, and "保存(&S)"
# opens its dialog only once there is a GIF: ask until the dialog shows.
dialog=""
for _ in $(seq 60); do
  xdotool key --clearmodifiers alt+s
  for _ in $(seq 20); do
    dialog=$(xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx -e "$main" -e "$gif" | head -1) || true
    [[ -n "$dialog" ]] && break 2
    sleep 0.1
  done
done
[[ -n "$dialog" ]] || fail "the GIF form offers no saving"
answer_file_dialog "$work/wave.gif" "$main" "$gif"
xdotool windowfocus --sync "$gif"
key alt+x                            # "閉じる(&X)"
wait_window_gone "$gif"

save_and_quit "$main" "$work/graphs.qvp"

# ---- what was saved
info=$("$cli" info "$work/graphs.qvp")
expect() {  # expect COUNT LINE: the document's JSON has LINE (a whole line, blanks trimmed) COUNT times
  local n
  n=$(sed 's/^ *//; s/,$//' <<<"$info" | grep -cxF -- "$2") || true
  [[ "$n" -eq "$1" ]] || fail "expected $1 × $2 in the saved document, found $n: $info"
}
expect 2 '"PlotKind": 0'
expect 1 '"InputText": "Sin[a x]"'
expect 1 '"InputText": "Sin[x + t]"'
expect 1 '"Animation": true'
expect 1 '"ParamMaxText": "2 Pi"'   # the other graph keeps the default 1
expect 1 '"NameText": "a"'
expect 1 '"StartValueText": "0"'
expect 1 '"EndValueText": "3"'
expect 1 '"StepValueText": "0.1"'

[[ -f "$work/wave.gif" ]] || fail "the GIF form saved nothing"
read -r gif_frames gif_width gif_height < <("$facts" gif "$work/wave.gif") || fail "wave.gif is no animated GIF"
[[ "$gif_frames" -eq "$frames" ]] || fail "wave.gif has $gif_frames frames, not $frames"
[[ "$gif_width" -gt 0 && "$gif_height" -gt 0 ]] || fail "wave.gif is empty"

"$cli" render "$work/graphs.qvp" -o "$work/cli" --format png >/dev/null
# Files are named by tree index; an animation in PNG gives one file per frame.
rendered=("$work"/cli/1-*.png)
[[ ${#rendered[@]} -eq 1 && -f "${rendered[0]}" ]] || fail "quvex-cli rendered ${rendered[*]} for the first graph"
animation=("$work"/cli/2-*.png)
[[ ${#animation[@]} -eq "$frames" ]] || fail "quvex-cli rendered ${#animation[@]} frames of the animation"
# The slider stays where it was dragged, in the saved document too.
"$facts" same "$work/moved.png" "${rendered[0]}" || fail "quvex-cli renders the graph unlike the window"
echo "PASS"
