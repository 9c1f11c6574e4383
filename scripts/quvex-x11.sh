# Sourced by the scripts that drive the desktop program through real X input (the end-to-end
# test and scripts/screenshots.sh). Gives a scratch folder $work (the program's settings go
# there, never to the user's), starts quvex with quvex_start, finds its windows, sends keys.
# Everything started here ends with the script.

work=$(mktemp -d)
pid=""
quvex_x11_cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap quvex_x11_cleanup EXIT
export XDG_CONFIG_HOME="$work/config"
# The program draws on the X display even where the tests default to the offscreen platform.
export QT_QPA_PLATFORM=xcb
# In the sanitizer build: the X keyboard library passes strndup a buffer that is not
# terminated within the length given, which AddressSanitizer's own strndup reports as an
# overflow at start-up; without that interception the program's own code is checked all the same.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# quvex_start PROGRAM ARGS...: starts the program in the background once the X server takes
# connections (on a loaded machine the virtual display may still be starting).
quvex_start() {
  local ready=""
  for _ in $(seq 100); do
    if xdotool getdisplaygeometry >/dev/null 2>&1; then ready=1; break; fi
    sleep 0.1
  done
  [[ -n "$ready" ]] || fail "no X display at \"${DISPLAY:-}\""
  # In the sanitizer build: at exit the OpenGL dispatcher unloads Mesa's GLX library and its
  # software driver, and the allocations Mesa keeps until then lose their library name, so the
  # leak suppressions cannot name them. Preloaded (after the sanitizer's runtime, which must come
  # first) they stay loaded.
  local asan driver=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
  asan=$(ldd "$1" 2>/dev/null | awk '/libasan/ {print $3}')
  [[ -f "$driver" ]] || driver=""
  if [[ -n "$asan" ]]; then
    LD_PRELOAD="$asan libGLX_mesa.so.0 $driver" "$@" &
  else
    "$@" &
  fi
  pid=$!
}

# Waits until a visible window whose title matches $1 shows; prints its id.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || fail "quvex ended before showing \"$1\""
    sleep 0.1
  done
  fail "no window \"$1\""
}

# Waits until a visible window other than the ones given shows (a dialog); prints its id.
wait_other_window() {
  local id known
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      known=""
      for shown in "$@"; do [[ "$id" == "$shown" ]] && known=1; done
      [[ -z "$known" ]] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  fail "no dialog"
}

# Waits until window $1 is no longer shown (a dialog that was closed).
wait_window_gone() {
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
    kill -0 "$pid" 2>/dev/null || fail "quvex ended while window $1 was shown"
    sleep 0.1
  done
  fail "window $1 stays open"
}

# answer_file_dialog PATH SHOWN...: types PATH into the file dialog that opens over the windows
# SHOWN and accepts it; returns once the dialog is gone.
answer_file_dialog() {
  local path=$1 dialog
  shift
  dialog=$(wait_other_window "$@")
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  key ctrl+a
  xdotool type --delay 30 "$path"
  key Return
  wait_window_gone "$dialog"
}

# Waits until quvex has quit by itself (after its exit command) and checks its exit status.
wait_quvex_exit() {
  local status=0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "quvex did not quit"
  wait "$pid" || status=$?
  pid=""
  [[ $status -eq 0 ]] || fail "quvex ended with status $status"
}

# save_and_quit MAIN PATH: from the main window MAIN, "ﾌｧｲﾙ(&F)" → "名前を付けて保存(&A)..." under
# PATH, then "終了(&X)" (just saved, so nothing is asked); quvex must quit cleanly, PATH be there.
save_and_quit() {
  xdotool windowfocus --sync "$1"
  key alt+f a
  answer_file_dialog "$2" "$1"
  wait_window "^$(basename "$2")\$" >/dev/null
  # Without a window manager the focus does not come back from a closed dialog by itself.
  xdotool windowfocus --sync "$1"
  key alt+f x
  wait_quvex_exit
  [[ -f "$2" ]] || fail "nothing saved"
}

# Keys as xdotool names them, with a pause for the program to follow.
key() {
  xdotool key --clearmodifiers --delay 80 "$@"
  sleep 0.3
}
