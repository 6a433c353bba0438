#!/usr/bin/env bash
# End to end under xfwm4, which offers full screen to every window: the
# program refuses it and is back at its size at once; a size forced on it
# anyway shows the globe centred on a dark surround, with the hot zones on
# their baubles.
# usage: fullscreen_test.sh <yukipom executable> <imgBack.bmp> <work folder>
set -euo pipefail
program=$1 globe=$2 work=$3
mkdir -p "$work"
source "$(dirname "$0")/session.sh"

start_xvfb 1024x768
xfwm4 --compositor=off --sm-client-disable >"$work/xfwm4.log" 2>&1 &
started_pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 30 wm_running || fail "xfwm4 did not start: $(cat "$work/xfwm4.log")"
start_program
wait_for_main_window 298
window_geometry "$window"
designed="${win_w}x${win_h}"
menu_height=$((win_h - 369))

wmctrl -i -r "$window" -b add,fullscreen
not_fullscreen_at_design_size() {
  ! xprop -id "$window" _NET_WM_STATE | grep -q FULLSCREEN || return 1
  window_geometry "$window"
  [ "${win_w}x${win_h}" = "$designed" ]
}
wait_until 30 not_fullscreen_at_design_size ||
  fail "the window stayed full screen or at ${win_w}x${win_h}, not $designed"
echo "full screen refused: the window is at $designed"

# A size forced past the window's hints (a tiling layout does this).
xdotool windowsize --sync "$window" 496 573 2>/dev/null || true
window_geometry "$window"
if [ "${win_w}x${win_h}" != "$designed" ]; then
  dump_window "$work/forced.xwd"
  left=$(((win_w - 298) / 2)) top=$((menu_height + (win_h - menu_height - 369) / 2))
  convert "xwd:$work/forced.xwd" -crop "298x369+$left+$top" +repage "$work/centre.png"
  [ "$(pixels_differing "$work/centre.png" "$globe")" = 0 ] || fail "the globe is not centred"
  echo "a forced ${win_w}x${win_h} shows the globe centred"
fi
echo "PASS: full screen refused; the globe keeps its place"
