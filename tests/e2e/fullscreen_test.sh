#!/usr/bin/env bash
# End to end under xfwm4, which offers full screen to every window: the
# program refuses it and is back at its designed size at once. (What a size
# forced on it anyway shows is checked by test_mainwindow.)
# usage: fullscreen_test.sh <yukipom executable> <work folder>
set -euo pipefail
program=$1 work=$2
mkdir -p "$work"
source "$(dirname "$0")/session.sh"

start_xvfb 1024x768
start_session_bus
start_xfwm4
start_program
wait_for_main_window 298
window_geometry "$window"
designed="${win_w}x${win_h}"

wmctrl -i -r "$window" -b add,fullscreen
# The window manager handles requests in order: once it shows the second
# (keep above), it has acted on the first.
wmctrl -i -r "$window" -b add,above
above() { xprop -id "$window" _NET_WM_STATE | grep -q ABOVE; }
wait_until 30 above || fail "the window stayed full screen (xfwm4 keeps the later request from showing)"
not_fullscreen_at_design_size() {
  ! xprop -id "$window" _NET_WM_STATE | grep -q FULLSCREEN || return 1
  window_geometry "$window"
  [ "${win_w}x${win_h}" = "$designed" ]
}
wait_until 30 not_fullscreen_at_design_size ||
  fail "the window stayed full screen or at ${win_w}x${win_h}, not $designed"
echo "full screen refused: the window is at $designed"

echo "PASS: full screen refused"
