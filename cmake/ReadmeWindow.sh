#!/usr/bin/env bash
# The README's still: the real program's window, title bar and menu bar
# included, in the middle of a show, on a private X server with openbox.
# The show runs in real time, so the step on the screen when the grab is
# taken differs from run to run; to make the picture the same every run,
# the globe area of the grab is replaced by the frame the same window draws
# at a fixed step (from the preview tool). Title bar and menu bar, with the
# menus greyed as they are during a show, are the real ones.
# usage: ReadmeWindow.sh <yukipom executable> <step frame .png> <out .png> <work folder>
set -euo pipefail
export LC_ALL=C.UTF-8
program=$1 frame=$2 out=$3 work=$4
mkdir -p "$work"
source "$(dirname "$0")/../tests/e2e/session.sh"

start_xvfb 640x560
openbox --sm-disable --config-file /dev/null >"$work/openbox.log" 2>&1 &
started_pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 30 wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"

start_program
wait_for_main_window 298

# Play (Ctrl+P); the show has started once the globe area changes.
window_geometry "$window"
dump_window "$work/before.xwd"
plain=$(client_fingerprint "$work/before.xwd" "$win_w" 369)
playing() {
  dump_window "$work/now.xwd"
  [ "$(client_fingerprint "$work/now.xwd" "$win_w" 369)" != "$plain" ]
}
for _ in 1 2 3; do
  xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+p
  wait_until 10 playing && break
done
playing || fail "the show did not start"

# The frame around the window, from openbox's extents.
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
IFS=, read -r left right top bottom <<<"$extents"
window_geometry "$window"
xwd -silent -root >"$work/screen.xwd"
convert "xwd:$work/screen.xwd" \
  -crop "$((win_w + left + right))x$((win_h + top + bottom))+$((win_x - left))+$((win_y - top))" \
  +repage "$frame" -geometry "+${left}+$((top + win_h - 369))" -composite \
  -strip -define png:exclude-chunks=date,time "$out"
echo "wrote $out"
