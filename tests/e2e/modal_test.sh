#!/usr/bin/env bash
# End to end under openbox, which puts a minimise button on the About
# window whatever its hints say: minimised by the window manager, the modal
# About window comes back to the front as soon as the main window is used,
# and the show goes on unchanged behind it. (openbox minimises a dialog
# together with the window it belongs to; the user then restores the main
# window, from a task bar, say, and the About window must come back with it.)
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
before=$(globe_fingerprint)
animating() { [ "$(globe_fingerprint)" != "$before" ]; }
wait_until 30 animating || fail "the show did not start"

open_about
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
xdotool windowminimize "$about"
hidden() { ! viewable "$about"; }
wait_until 30 hidden || fail "openbox did not minimise the About window"
if ! viewable "$window"; then
  echo "openbox minimised the main window with it; restoring the main window"
  xdotool windowactivate "$window"
  wait_until 30 viewable "$window" || fail "the main window did not come back"
fi
# Using the main window: a click on its globe (the Stop zone, which the
# modal window must block) brings the About window back.
click_globe 166 302 1
wait_until 30 viewable "$about" || fail "the minimised About window did not come back"
# In front: above the main window in the window manager's stacking order.
about_in_front() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  order=$(for id in $order; do echo $((id)); done | tr '\n' ' ')
  [[ " $order" == *" $((window)) "*"$((about)) "* ]]
}
wait_until 30 about_in_front || fail "the About window is back but not in front"
before=$(globe_fingerprint)
wait_until 30 animating || fail "the show stopped behind the About window"
echo "PASS: the minimised About window came back in front; the show went on"
