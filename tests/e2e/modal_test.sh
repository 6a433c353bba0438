#!/usr/bin/env bash
# End to end under openbox, which puts a minimise button on the About
# window whatever its hints say: minimised by the window manager, the modal
# About window comes back to the front as soon as the main window is used,
# and the show goes on unchanged behind it.
# usage: modal_test.sh <yukipom executable> <work folder>
set -euo pipefail
program=$1 work=$2
mkdir -p "$work"
source "$(dirname "$0")/session.sh"

start_xvfb 1024x768
start_openbox
start_program
wait_for_main_window 298

click_globe 124 300 1  # the Play zone
globe_area() { dump_window "$work/now.xwd" && client_fingerprint "$work/now.xwd" 298 369; }
before=$(globe_area)
animating() { [ "$(globe_area)" != "$before" ]; }
wait_until 30 animating || fail "the show did not start"

open_about
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
xdotool windowminimize "$about"
# Using the main window: a click on its globe (the Stop zone, which the
# modal window must block) brings the About window back.
click_globe 166 302 1
wait_until 30 viewable "$about" || fail "the minimised About window did not come back"
active=$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')
[ "$((active))" = "$((about))" ] || fail "the About window is back but not in front"
before=$(globe_area)
wait_until 30 animating || fail "the show stopped behind the About window"
echo "PASS: the minimised About window came back in front; the show went on"
