#!/usr/bin/env bash
# End to end on an X server whose desktop announces its scale through
# Xft.dpi: the main window is scaled by a whole number, its globe is the
# globe picture with every pixel made a block, and the scaled hot zones
# still start and stop the show.
# usage: scaling_test.sh <yukipom executable> <imgBack.bmp> <work folder> <dpi> <scale>
set -euo pipefail
program=$1 globe=$2 work=$3 dpi=$4 scale=$5
mkdir -p "$work"
source "$(dirname "$0")/session.sh"

globe_w=$((298 * scale)) globe_h=$((369 * scale))
convert "$globe" -filter point -resize "$((scale * 100))%" "$work/expected.png"

start_xvfb 1280x1024
set_xft_dpi "$dpi"
start_program
wait_for_main_window "$globe_w"

wait_for_plain_globe "$work/expected.png"
cp "$work/client.png" "$work/globe_at_start.png"

click_globe $((112 + 25 / 2)) $((288 + 26 / 2)) "$scale"  # the middle of the Play zone
wait_until 30 shows_a_show || fail "a click in the middle of the Play zone did not start the show"
client_area "$work/now.xwd" "$work/playing.png" "$globe_w" "$globe_h"

click_globe $((155 + 22 / 2)) $((289 + 26 / 2)) "$scale"  # the middle of the Stop zone
wait_until 30 shows_the_plain_globe || fail "a click in the middle of the Stop zone did not stop the show"
echo "PASS: at Xft.dpi $dpi the window is ${globe_w} wide, its globe is pixel-exact, Play and Stop work"
