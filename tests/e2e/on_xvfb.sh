#!/usr/bin/env bash
# Runs a command on a private Xvfb (24-bit, 1920 x 1080: a window scaled by
# two fits whole, as reading it back needs) through Qt's X11
# platform, and stops the server after it.
# usage: on_xvfb.sh <command> [arguments...]
set -euo pipefail
work=$(mktemp -d)
source "$(dirname "$0")/session.sh"
trap 'stop_started; rm -rf "$work"' EXIT
start_xvfb 1920x1080
QT_QPA_PLATFORM=xcb "$@"
