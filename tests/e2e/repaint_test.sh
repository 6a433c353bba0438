#!/usr/bin/env bash
# End to end on a real X server: when another window covers the globe and
# moves away again during the pause after step 150, the globe shows the
# plain picture, not the last composed one, until the next drawn step
# replaces it.
# usage: repaint_test.sh <yukipom executable> <imgBack.bmp> <work folder>
set -euo pipefail
program=$1 globe=$2 work=$3
mkdir -p "$work"
source "$(dirname "$0")/session.sh"

start_xvfb
start_program
wait_for_main_window 298

# A drawn tick's rectangles queue on the X connection without the program
# waiting for the server to read them: its send buffer is widened to 2 MiB
# (the kernel caps the request at wmem_max and doubles what it grants).
wmem_max=$(cat /proc/sys/net/core/wmem_max)
granted=$(( (wmem_max < 2097152 ? wmem_max : 2097152) * 2 ))
ss -xmp | grep -A1 "pid=$program_pid," | grep -q "tb$granted," ||
  fail "the X connection's send buffer is not $granted bytes: $(ss -xmp | grep -A1 "pid=$program_pid,")"
# The cover waits in the top-left corner, clear of the centred window.
"${tied[@]}" xlogo -geometry 120x120+0+0 >/dev/null 2>&1 &
started_pids+=($!)
cover=""
cover_mapped() { cover=$(xwininfo -root -tree | awk '/"xlogo"/ && / 120x120/ {print $1; exit}'); [ -n "$cover" ]; }
wait_until 30 cover_mapped || fail "the covering window did not appear"
wait_for_plain_globe "$globe"

click_globe 124 300 1  # the Play zone
wait_until 30 shows_a_show || fail "Play did not start the show"
started=$SECONDS

# The pause: once 14 s of drawn steps have passed (150 of them, one every
# 0.1 s at the soonest, take 15 s), a picture that stands still for 0.4 s is
# taken for the one of step 150.
wait_for_pause() {
  local last="" since=0 now
  while [ $((SECONDS - started)) -lt 120 ]; do
    now=$(globe_fingerprint)
    if [ "$now" != "$last" ]; then
      last=$now
      since=${EPOCHREALTIME/./}
    elif [ $((SECONDS - started)) -ge 14 ] && [ $((${EPOCHREALTIME/./} - since)) -ge 400000 ]; then
      paused=$now
      return 0
    fi
    sleep 0.05
  done
  return 1
}

for attempt in 1 2 3; do
  wait_for_pause || fail "the show never paused"
  cp "$work/now.xwd" "$work/paused.xwd"
  window_geometry "$window"
  xdotool windowmove --sync "$cover" $((win_x + 90)) $((win_y + win_h - 300))
  xdotool windowmove --sync "$cover" 0 0
  # Until the program answers the exposure the server shows whatever lay
  # beneath; its answer is either picture.
  outcome=""
  look() {
    local now
    now=$(globe_fingerprint)
    cp "$work/now.xwd" "$work/uncovered.xwd"
    if [ "$now" = "$plain" ]; then outcome=plain; elif [ "$now" = "$paused" ]; then outcome=paused; else outcome=other; fi
    [ "$outcome" != other ]
  }
  wait_until 1 look || true
  case $outcome in
    plain) break ;;
    paused) fail "uncovered, the globe shows the last composed picture" ;;
    other) echo "note: step 2 came before the window could be checked (attempt $attempt)" ;;
  esac
done
[ "$outcome" = plain ] || fail "could not check the window within the pause in three cycles"

# The plain globe stays until the next drawn step, which is a new picture.
moved_on() { next=$(globe_fingerprint); [ "$next" != "$plain" ]; }
wait_until 30 moved_on || fail "the show did not go on after the pause"
[ "$next" != "$paused" ] || fail "the last composed picture came back instead of step 2"
echo "PASS: uncovered during the pause, the globe showed the plain picture until step 2"
