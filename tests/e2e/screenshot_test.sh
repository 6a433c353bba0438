#!/usr/bin/env bash
# End to end: starts the real program on a virtual X display, takes a
# screenshot of its window, and checks that the client area below the menu
# bar shows the globe picture pixel for pixel and that the title is right.
# usage: screenshot_test.sh <yukipom executable> <imgBack.bmp> <work folder>
set -euo pipefail
program=$1 globe=$2 work=$3
mkdir -p "$work"
source "$(dirname "$0")/session.sh"

start_xvfb
start_program
wait_for_main_window 298

title=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"/\1/p')
[ "$title" = "ユキポム" ] || fail "window title is '$title'"

window_geometry "$window"
if [ "$win_w" != 298 ] || [ "$win_h" -le 369 ]; then
  fail "window is ${win_w}x${win_h}, expected 298 wide and taller than 369"
fi
# The window is mapped before its first paint reaches the screen: wait for
# the globe, however long a busy machine takes to draw it.
wait_for_plain_globe "$globe"
echo "PASS: window ${win_w}x${win_h}, title $title, client area equals the globe picture"
