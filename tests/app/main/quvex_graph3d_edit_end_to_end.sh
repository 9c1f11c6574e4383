#!/usr/bin/env bash
# The real program driven by real X input through the 3D graph edit dialog. A copy of the 3D
# example document (it opens on its last graph) is opened; "グラフの設定(&O)..." opens the dialog,
# Ctrl+Tab goes to its page "系列", Tab reaches the colour map combo and End chooses the last map
# ("マグマ"); the dialog is closed and the document saved with Ctrl+S. The saved graph must
# name the new map, and quvex-cli must render that graph in other colours than the original
# document's, every other graph as before.
# Usage (under a display, e.g. xvfb-run -a):
#   quvex_graph3d_edit_end_to_end.sh QUVEX QUVEX_CLI E2E_IMAGE_FACTS DEMO3D_QVP
set -euo pipefail
quvex=$1 cli=$2 facts=$3 demo=$4
source "$(dirname "$0")/../../../scripts/quvex-x11.sh"

mkdir "$work/original" "$work/edited"
cp "$demo" "$work/original/demo3d.qvp"
cp "$demo" "$work/edited/demo3d.qvp"
chmod u+w "$work"/*/demo3d.qvp

quvex_start "$quvex" "$work/edited/demo3d.qvp"
main=$(wait_window '^Quvex - demo3d$')
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1000 720 windowfocus --sync "$main"
sleep 2.5                          # on a loaded machine the page takes a while to lay out
key alt+g o
dialog=$(wait_window '^グラフ\(3D\)の編集$')
xdotool windowfocus --sync "$dialog"
sleep 0.5
key ctrl+Tab                       # "系列", the focus on the page's tabs
key Tab Tab Tab Tab                # the series list, the sub-page tabs, the colouring, the map combo
key End
key Escape                         # closes the dialog; the graph keeps what was edited
wait_window_gone "$dialog"
xdotool windowfocus --sync "$main"
key ctrl+s
key alt+f x                        # "終了(&X)": just saved, so nothing is asked
wait_quvex_exit

original=$("$cli" info "$work/original/demo3d.qvp")
edited=$("$cli" info "$work/edited/demo3d.qvp")
grep -q 'cmpMagma' <<<"$edited" || fail "the saved graph does not name the chosen colour map"
grep -q 'cmpMagma' <<<"$original" && fail "the original document already names the colour map"

"$cli" render "$work/original/demo3d.qvp" -o "$work/original/out" >/dev/null ||
  fail "quvex-cli could not render the original document"
"$cli" render "$work/edited/demo3d.qvp" -o "$work/edited/out" >/dev/null ||
  fail "quvex-cli could not render the saved document"
recoloured=0
for picture in "$work"/original/out/*.png; do
  name=$(basename "$picture")
  [[ -f "$work/edited/out/$name" ]] || fail "the saved document renders no $name"
  if ! "$facts" same "$picture" "$work/edited/out/$name" 2>/dev/null; then
    share=$("$facts" recoloured "$picture" "$work/edited/out/$name")
    awk -v s="$share" 'BEGIN { exit !(s > 0.03) }' || fail "$name changed, but hardly its colours ($share)"
    recoloured=$((recoloured + 1))
  fi
done
[[ $recoloured -eq 1 ]] || fail "$recoloured pictures changed, not exactly the edited graph's"
echo "PASS"
