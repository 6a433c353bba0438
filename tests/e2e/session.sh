# Shared helpers for the end-to-end scripts: a private X server, the
# program's windows on it, and screenshots. Source it; it uses $work.
# Every server and program started here is stopped by its PID on exit, and
# killed with the script should it be killed.

started_pids=()
# A command put after "${tied[@]}" gets SIGKILL should this script die
# first, even by a SIGKILL of its own (as CTest's time-out sends): no server
# or program outlives the test. It must be a simple command started with
# "&" (not a function, which would run in a subshell of its own), so that
# the process is this script's own child.
tied=(setpriv --pdeathsig KILL --)
any_started_alive() {
  local pid
  for pid in "${started_pids[@]}"; do kill -0 "$pid" 2>/dev/null && return 0; done
  return 1
}
# Asks each to end, kills what has not ended 5 s later, and reaps them all.
stop_started() {
  local pid _
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for _ in $(seq 50); do
    any_started_alive || break
    sleep 0.1
  done
  for pid in "${started_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  for pid in "${started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_started EXIT
# A signal ends the script through its exit trap.
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

fail() {
  echo "FAIL: $*"
  exit 1
}

# Polls a command every 0.1 s until it succeeds or $1 seconds have passed.
wait_until() {
  local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
  shift
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Starts Xvfb on a free display number, with -noreset so that settings on
# the root window outlive the clients; exports DISPLAY.
start_xvfb() {
  local size=${1:-1024x768}
  local fifo="$work/displayfd"
  rm -f "$fifo"
  mkfifo "$fifo"
  "${tied[@]}" Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${size}x24" 3>"$fifo" 2>"$work/xvfb.log" &
  started_pids+=($!)
  local number
  read -r -t 30 number <"$fifo" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  rm -f "$fifo"
  export DISPLAY=":$number"
}

# Waits until the window manager $1, logging to $2, manages the screen.
wait_for_window_manager() {
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_until 30 wm_running || fail "$1 did not start: $(cat "$2")"
}

# Starts openbox on $DISPLAY and waits until it manages the screen.
start_openbox() {
  "${tied[@]}" openbox --sm-disable --config-file /dev/null >"$work/openbox.log" 2>&1 &
  started_pids+=($!)
  wait_for_window_manager openbox "$work/openbox.log"
}

# Starts xfwm4 on $DISPLAY, without its compositor, and waits until it
# manages the screen. It reads its settings through xfconf, on the session
# bus: start one first.
start_xfwm4() {
  "${tied[@]}" xfwm4 --compositor=off --sm-client-disable >"$work/xfwm4.log" 2>&1 &
  started_pids+=($!)
  wait_for_window_manager xfwm4 "$work/xfwm4.log"
}

# Opens the About window through the extras menu's accelerators; sets about
# to its X id. The keys queue up behind each other, so the second reaches
# the menu the first opened.
open_about() {
  about=""
  about_shown() { about=$(xwininfo -root -tree | awk '/"ユキポムについて..."/ && / 306x172/ {print $1; exit}'); [ -n "$about" ]; }
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+i a
    wait_until 60 about_shown && return 0
  done
  fail "the About window did not open"
}

# A private runtime folder (XDG_RUNTIME_DIR) for a Wayland compositor and
# its clients, short enough a path for their sockets, removed on exit; sets
# runtime.
make_runtime_folder() {
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/yukipom-e2e.XXXXXX")
  trap 'stop_started; rm -rf "$runtime"' EXIT
}

# Starts a private session bus listening on a socket in $work; exports
# DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
  local fifo="$work/busfd"
  rm -f "$fifo"
  mkfifo "$fifo"
  "${tied[@]}" dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" \
    --print-address=3 3>"$fifo" 2>"$work/dbus.log" &
  started_pids+=($!)
  local address
  read -r -t 30 address <"$fifo" || fail "dbus-daemon did not start: $(cat "$work/dbus.log")"
  rm -f "$fifo"
  export DBUS_SESSION_BUS_ADDRESS=$address
}

# Announces the desktop's scale the way a desktop at 200 % does on X11.
set_xft_dpi() {
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"
}

# Starts the program on $DISPLAY with silent audio; sets program_pid.
start_program() {
  "${tied[@]}" env -u QT_QPA_PLATFORM SDL_AUDIODRIVER=dummy "$@" "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  started_pids+=("$program_pid")
}

# The X id of the program's main window, once it is mapped at $1 pixels wide.
find_main_window() {
  xwininfo -root -tree 2>/dev/null | awk -v w=" $1x" '/"ユキポム"/ && index($0, w) {print $1; exit}'
}
wait_for_main_window() {
  local width=$1
  window=""
  probe() { window=$(find_main_window "$width"); [ -n "$window" ]; }
  wait_until 60 probe || {
    xwininfo -root -tree || true
    fail "no ${width}-pixel-wide window titled ユキポム appeared"
  }
}

# Window geometry from xwininfo: sets win_x win_y win_w win_h (absolute).
window_geometry() {
  local info
  info=$(xwininfo -id "$1")
  win_x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  win_y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  win_w=$(awk '/Width:/ {print $NF}' <<<"$info")
  win_h=$(awk '/Height:/ {print $NF}' <<<"$info")
}

# A fast dump of what the window shows on the screen (xwd format).
dump_window() {
  xwd -silent -id "$window" >"$1"
}

# The bottom `w` x `h` pixels of a window dump: the client area below the menu bar.
client_area() {
  local dump=$1 out=$2 w=$3 h=$4
  convert "xwd:$dump" -gravity South -crop "${w}x${h}+0+0" +repage "$out"
}

# The number of pixels in which two pictures differ.
pixels_differing() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# A fingerprint of the bottom `h` rows of a window dump (the client area,
# which xwd stores last); cheap enough to poll ten times a second.
client_fingerprint() {
  local dump=$1 w=$2 h=$3
  tail -c $((w * h * 4)) "$dump" | md5sum | cut -d' ' -f1
}

# The globe's size on the screen, in device pixels: the designed 298 x 369
# unless the script scales it.
globe_w=298 globe_h=369

# Whether the globe shows the picture $1 pixel for pixel, in a fresh dump
# of the window ($work/now.xwd) whose globe is kept in $work/client.png.
shows_picture() {
  dump_window "$work/now.xwd"
  client_area "$work/now.xwd" "$work/client.png" "$globe_w" "$globe_h"
  [ "$(pixels_differing "$work/client.png" "$1")" = 0 ]
}

# A fingerprint of what the globe shows now, from a fresh dump.
globe_fingerprint() {
  dump_window "$work/now.xwd" && client_fingerprint "$work/now.xwd" "$globe_w" "$globe_h"
}

# Waits until the globe shows its plain picture $1; sets plain to that
# picture's fingerprint, which shows_a_show and shows_the_plain_globe
# compare with.
wait_for_plain_globe() {
  wait_until 60 shows_picture "$1" ||
    fail "the globe differs from its plain picture in $(pixels_differing "$work/client.png" "$1") pixels"
  plain=$(client_fingerprint "$work/now.xwd" "$globe_w" "$globe_h")
}
shows_a_show() { [ "$(globe_fingerprint)" != "$plain" ]; }
shows_the_plain_globe() { [ "$(globe_fingerprint)" = "$plain" ]; }

# Clicks at a point of the window's client area given in logical pixels of
# the globe; `scale` device pixels per logical pixel.
click_globe() {
  local x=$1 y=$2 scale=$3
  window_geometry "$window"
  xdotool mousemove --sync $((win_x + x * scale)) $((win_y + win_h - 369 * scale + y * scale)) click 1
}
