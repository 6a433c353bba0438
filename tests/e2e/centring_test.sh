#!/usr/bin/env bash
# End to end under a window manager that draws a title bar: the main
# window's frame, title bar included, is centred on the screen at its first
# showing, and so is the About window's.
# usage: centring_test.sh <yukipom executable> <work folder>
set -euo pipefail
program=$1 work=$2
mkdir -p "$work"
source "$(dirname "$0")/session.sh"

start_xvfb 1024x768
start_openbox

# The frame of window $1 from its client area and _NET_FRAME_EXTENTS.
frame_centre() {
  local extents left right top bottom
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  [ "$top" -gt 0 ] || return 1
  window_geometry "$1"
  frame_x=$(((2 * (win_x - left) + left + win_w + right) / 2))
  frame_y=$(((2 * (win_y - top) + top + win_h + bottom) / 2))
}
centred() {
  frame_centre "$1" || return 1
  local dx=$((frame_x - 512)) dy=$((frame_y - 384))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
check_centred() {
  local name=$1 id=$2
  wait_until 10 centred "$id" || {
    frame_centre "$id" || true
    fail "the $name window's frame is centred at ${frame_x:-?},${frame_y:-?}, not 512,384"
  }
  echo "the $name window's frame is centred at $frame_x,$frame_y"
}

start_program
wait_for_main_window 298
check_centred main "$window"

open_about
check_centred About "$about"
echo "PASS: the frames of the main and About windows are centred within 2 px"
