#!/usr/bin/env bash
# The 2D graph edit dialog driven by real X input: open a document with one explicit graph, open
# the dialog from the menu, type a graph title on the page "グラフ", then on the page "軸" an x
# range (one value ended by leaving its edit, one by Enter) and a y maximum still being typed
# when Escape closes the dialog; build the graph again through the data form, save its picture
# from the window and the document, quit. The saved document must hold the title and the ranges
# (in the range texts every build reads), and quvex-cli must render it to the very pixels the
# window showed after the new build, unlike the document before the dialog.
# Usage (under a display, e.g. xvfb-run -a):
#   quvex_graph_edit_end_to_end.sh QUVEX QUVEX_CLI IMAGE_FACTS
set -euo pipefail
quvex=$1 cli=$2 facts=$3
source "$(dirname "$0")/../../../scripts/quvex-x11.sh"

# The document, from its JSON form: the graph y = Exp[-x/3] Cos[3 x] for 0 ≤ x ≤ 10, its y axis
# scaling to the data.
cat >"$work/wave.json" <<'JSON'
{
  "version": "3.45",
  "treeEncoding": "CP932",
  "tree": [{"level": 0, "text": "グラフ"}, {"level": 1, "text": "減衰振動"}],
  "records": [{"NodeIndex": 1, "TitleChanged": true, "PlotKind": 0, "InputText": "Exp[-x/3] Cos[3 x]",
               "RangeMinText": "0", "RangeMaxText": "10"}]
}
JSON
"$cli" convert "$work/wave.json" "$work/wave.qvp" >/dev/null
"$cli" render "$work/wave.qvp" -o "$work/before" --format png >/dev/null

quvex_start "$quvex" "$work/wave.qvp"
main=$(wait_window '^Quvex - wave$')
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 900 640 windowfocus --sync "$main"
sleep 0.5
key alt+v n                          # "表示(&V)" → "次のグラフ(&N)": the document's graph

# click_in WINDOW X Y: a click at a point of the window (the dialog has a fixed size).
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}
key alt+g o                          # "グラフ(&G)" → "グラフの設定(&O)..."
edit=$(wait_window '^グラフ\(2D\)の編集$')
xdotool windowfocus --sync "$edit"
sleep 0.5
click_in "$edit" 107 18              # the tab "グラフ"
click_in "$edit" 170 227             # its title box
xdotool type --delay 40 'Damped wave'
click_in "$edit" 156 18              # the tab "軸", on the x axis
click_in "$edit" 220 104             # "最小値"
key ctrl+a
xdotool type --delay 40 -- '-2'
key Tab                              # leaving the edit applies it
click_in "$edit" 220 131             # "最大値"
key ctrl+a
xdotool type --delay 40 '3'
key Return                           # Enter applies it, the dialog stays
key alt+y                            # "縦(&Y)軸"
click_in "$edit" 220 131
key ctrl+a
xdotool type --delay 40 '0.75'
key Escape                           # closing applies what is still typed
wait_window_gone "$edit"

# The data form's "実行(&R)" builds the graph afresh from the record, sampling the new x range.
xdotool windowfocus --sync "$main"
key alt+g e                          # "プロットの変更(&E)..."
form=$(wait_window '^グラフデータ入力$')
xdotool windowfocus --sync "$form"
sleep 0.3
key alt+r
wait_window_gone "$form"

xdotool windowfocus --sync "$main"
sleep 0.5
key alt+f g                          # "ﾌｧｲﾙ(&F)" → "グラフを画像として保存(&G)..."
answer_file_dialog "$work/window.png" "$main"
[[ -s "$work/window.png" ]] || fail "the window saved no picture"
save_and_quit "$main" "$work/edited.qvp"

# ---- what was saved
info=$("$cli" info "$work/edited.qvp")
expect() {  # expect LINE: the document's JSON has LINE (a whole line, blanks trimmed)
  sed 's/^ *//; s/,$//' <<<"$info" | grep -qxF -- "$1" || fail "the saved document lacks $1: $info"
}
expect '"RangeMinText": "-2"'
expect '"RangeMaxText": "3"'
expect '"VertMaxText": "0.75"'
expect '"Automatic": false'          # the y axis no longer scales to the data
grep -qF "Damped wave" <<<"$info" || fail "the saved graph lacks its title: $info"

"$cli" render "$work/edited.qvp" -o "$work/after" --format png >/dev/null
after=("$work"/after/1-*.png)
before=("$work"/before/1-*.png)
[[ ${#after[@]} -eq 1 && -f "${after[0]}" && -f "${before[0]}" ]] || fail "quvex-cli rendered ${after[*]}"
"$facts" same "$work/window.png" "${after[0]}" || fail "quvex-cli renders the saved graph unlike the window"
if "$facts" same "${before[0]}" "${after[0]}" 2>/dev/null; then fail "the saved graph looks as before the dialog"; fi
echo "PASS"
