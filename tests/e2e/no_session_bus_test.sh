#!/usr/bin/env bash
# End to end with no session bus to be had (a bare X session, a container):
# the program starts, plays and stops through its hot zones, and ends
# through its Exit item with status 0, printing nothing at all.
# usage: no_session_bus_test.sh <yukipom executable> <imgBack.bmp> <work folder>
set -euo pipefail
program=$1 globe=$2 work=$3
rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
source "$(dirname "$0")/session.sh"

start_xvfb
start_openbox
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent XDG_RUNTIME_DIR=$work/runtime
start_program
wait_for_main_window 298

wait_for_plain_globe "$globe"

click_globe 124 300 1  # Play
wait_until 30 shows_a_show || fail "the Play zone did not start the show"
click_globe 166 302 1  # Stop
wait_until 30 shows_the_plain_globe || fail "the Stop zone did not bring the plain globe back"

# Exit, through the play menu's accelerators.
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
for _ in 1 2 3; do
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+p x
  wait_until 10 ended && break
done
ended || fail "the Exit item did not end the program"
wait "$program_pid" || fail "the program ended with status $?"
[ ! -s "$work/program.log" ] || fail "the program printed: $(cat "$work/program.log")"
echo "PASS: without a session bus the program played, stopped and ended silently"
