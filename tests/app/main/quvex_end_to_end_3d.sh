#!/usr/bin/env bash
# The real program driven by real X input on a 3D graph page. A copy of the 3D example document
# (it opens on its last graph) is opened and saved with Ctrl+S twice: once as it is, once after a
# left drag on the viewer (camera mode is on for 3D pages). The second save must keep another
# camera than the first, and quvex-cli must render the saved document.
# Usage (under a display, e.g. xvfb-run -a): quvex_end_to_end_3d.sh QUVEX QUVEX_CLI DEMO3D_QVP
set -euo pipefail
quvex=$1 cli=$2 demo=$3
source "$(dirname "$0")/../../../scripts/quvex-x11.sh"

# open_drag_save DOC DRAG: opens DOC, drags on the viewer when DRAG is 1, saves, quits.
open_drag_save() {
  quvex_start "$quvex" "$1"
  local main
  main=$(wait_window '^Quvex - demo3d$')
  xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1000 720 windowfocus --sync "$main"
  sleep 2.5                        # on a loaded machine the page takes a while to lay out
  if [[ $2 -eq 1 ]]; then
    # The viewer (400 x 300) sits left-aligned under the formula; its middle is about 430, 380
    # in the window at this size.
    xdotool mousemove --window "$main" 430 380 mousedown 1
    for x in 440 450 460 470; do xdotool mousemove --window "$main" "$x" 370; sleep 0.1; done
    xdotool mouseup 1
    sleep 0.5
  fi
  key ctrl+s
  key alt+f x                      # "終了(&X)": just saved, so nothing is asked
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "quvex did not quit"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [[ $status -eq 0 ]] || fail "quvex ended with status $status"
}

mkdir "$work/still" "$work/turned"
cp "$demo" "$work/still/demo3d.qvp"
cp "$demo" "$work/turned/demo3d.qvp"
chmod u+w "$work"/*/demo3d.qvp
open_drag_save "$work/still/demo3d.qvp" 0
open_drag_save "$work/turned/demo3d.qvp" 1

# The two documents differ in the camera of the graph shown alone.
still=$("$cli" info "$work/still/demo3d.qvp")
turned=$("$cli" info "$work/turned/demo3d.qvp")
grep -q '"CameraAsText": "object TGLCamera' <<<"$still" || fail "the saved graph has no camera"
[[ "$turned" != "$still" ]] || fail "the camera drag was not kept"
changed=$(diff <(echo "$still") <(echo "$turned") || true)
[[ $(grep -c '^<' <<<"$changed") -eq 1 ]] && grep -q 'Position' <<<"$changed" ||
  fail "the drag changed more than the camera: $changed"
"$cli" render "$work/turned/demo3d.qvp" -o "$work/out" >/dev/null || fail "quvex-cli could not render the saved document"
ls "$work/out"/*.png >/dev/null 2>&1 || fail "quvex-cli wrote no picture"
echo "PASS"
