#!/usr/bin/env bash
# Without a display the program prints one line saying that it cannot reach
# one, naming what it tried, and exits with status 1 instead of aborting.
# usage: no_display_test.sh <yukipom executable>
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# expect <case> <text the line must hold> [VAR=value...]: runs the program
# with no display variables but the ones given.
expect() {
  local name=$1 named=$2 status=0
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    SDL_AUDIODRIVER=dummy "$@" timeout -k 5 60 "$program" >"$work/out" 2>"$work/err" || status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$status" != 1 ] || [ "$lines" != 1 ] || ! grep -q "cannot reach a display" "$work/err" ||
    ! grep -qF -- "$named" "$work/err"; then
    echo "FAIL ($name): exit status $status, standard error:"
    cat "$work/err"
    failures=$((failures + 1))
  else
    echo "ok ($name): $(cat "$work/err")"
  fi
}

expect "nothing set" "WAYLAND_DISPLAY unset, DISPLAY unset"
expect "X display with no server" 'DISPLAY=":65534"' DISPLAY=:65534
expect "Wayland socket that is not there" "platform plugin \"wayland\" with WAYLAND_DISPLAY=\"$work/none\"" \
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$work/none" XDG_RUNTIME_DIR="$work"
[ "$failures" = 0 ]
