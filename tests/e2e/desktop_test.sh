#!/usr/bin/env bash
# Starts a real Wayland compositor of its own, headless, on its own runtime
# folder and session bus, and checks the program's windows on it: first the
# session test inside the program (desktop_session), then the real program
# as the compositor sees it (its app id, and on KWin its title-bar icon).
# usage: desktop_test.sh <weston|mutter|kwin|sway> <desktop_session> <build folder> <work folder>
#        <kwin_screenshot>
# The real program runs from a tree installed out of the build folder, whose
# desktop entry and icons KWin looks up by the app id. Screenshots of it go
# to the work folder, taken through each compositor's own interface where it
# has one (mutter alone has none without a screen-cast consumer).
set -euo pipefail
compositor=$1 session=$2 build=$3 work=$4 kwin_screenshot=$5
mkdir -p "$work"
source "$(dirname "$0")/session.sh"

make_runtime_folder
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=yukipom-e2e
unset DISPLAY
cmake --install "$build" --prefix "$runtime/usr" >"$work/install.log"
program=$runtime/usr/games/yukipom
export XDG_DATA_DIRS="$runtime/usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"

# KWin draws a minimise button on the About window: the session test uses
# it through KWin's scripting, as the button would. usage: <file>, writes a
# command taking minimise-about, activate-about or about-state (which prints
# "minimised" or "shown").
write_kwin_window_manager() {
  cat >"$1" <<EOS
#!/usr/bin/env bash
set -euo pipefail
js=$runtime/wm-\$1.js log=$work/compositor.log
case \$1 in
  minimise-about) body='w.minimized = true; state = "asked to minimise";' ;;
  activate-about) body='workspace.activeClient = w; state = "asked to activate";' ;;
  about-state) body='state = w.minimized ? "minimised" : "shown";' ;;
esac
printf 'var state = "absent"; for (const w of workspace.clientList()) if (w.caption == "ユキポムについて...") { %s } print("yukipom-about", state);\n' "\$body" >"\$js"
before=\$(grep -c yukipom-about "\$log" || true)
call() { dbus-send --session --print-reply --dest=org.kde.KWin /Scripting "org.kde.kwin.Scripting.\$1" "\${@:2}" >/dev/null; }
call loadScript string:"\$js" && call start
# KWin reads a started script's file on a thread of its own and runs it only
# then: unloaded before that, it never runs. So the script stays loaded until
# its report is in KWin's log, which on a busy machine can take many seconds
# (the session test waits 30 s for this).
for _ in \$(seq 250); do
  [ "\$(grep -c yukipom-about "\$log" || true)" = "\$before" ] || break
  sleep 0.1
done
call unloadScript string:"\$js"
if [ "\$1" = about-state ] && [ "\$(grep -c yukipom-about "\$log" || true)" != "\$before" ]; then
  grep yukipom-about "\$log" | tail -1 | awk '{print \$3}'
fi
EOS
  chmod +x "$1"
}

window_manager=""
case $compositor in
  weston)
    # The screenshooter is part of weston's debug protocol.
    "${tied[@]}" weston --backend=headless-backend.so --use-pixman --no-config --socket="$WAYLAND_DISPLAY" \
      --width=1024 --height=768 --idle-time=0 --debug --log="$work/compositor.log" &
    screenshot="cd '$runtime' && rm -f wayland-screenshot-*.png && weston-screenshooter && mv wayland-screenshot-*.png"
    client_decorations=1 maximises=0 ;;
  mutter)
    start_session_bus
    "${tied[@]}" mutter --headless --wayland --no-x11 --virtual-monitor 1024x768 \
      --wayland-display="$WAYLAND_DISPLAY" >"$work/compositor.log" 2>&1 &
    screenshot=""
    client_decorations=1 maximises=1 ;;
  kwin)
    start_session_bus
    # The installed kwin_wayland carries a file capability that a container
    # may refuse to execute; a plain copy has none and runs as well.
    cp /usr/bin/kwin_wayland "$runtime/kwin_wayland"
    # Scripts' output goes to KWin's log; its screenshots are for any caller.
    QT_LOGGING_RULES=kwin_scripting.debug=true KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
      "${tied[@]}" "$runtime/kwin_wayland" --virtual --no-lockscreen --width 1024 --height 768 \
      --socket "$WAYLAND_DISPLAY" >"$work/compositor.log" 2>&1 &
    screenshot=$kwin_screenshot
    window_manager=$runtime/kwin_wm.sh
    write_kwin_window_manager "$window_manager"
    client_decorations=0 maximises=1 ;;
  sway)
    # sway refuses to run as root: it runs as nobody, and the test (root or
    # not) reaches its sockets in the runtime folder.
    chmod 755 "$runtime"
    printf 'output HEADLESS-1 resolution 1024x768\nxwayland disable\n' >"$runtime/sway.conf"
    as_nobody=()
    [ "$(id -u)" != 0 ] || { chown nobody "$runtime"; as_nobody=(--reuid=nobody --regid=nogroup --clear-groups); }
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman HOME=$runtime \
      setpriv --pdeathsig KILL "${as_nobody[@]}" sway -c "$runtime/sway.conf" >"$work/compositor.log" 2>&1 &
    screenshot=grim
    client_decorations=0 maximises=1 ;;
  *) fail "unknown compositor $compositor" ;;
esac
started_pids+=($!)
compositor_up() {
  # sway names its socket itself.
  [ "$compositor" != sway ] || WAYLAND_DISPLAY=$(cd "$runtime" && ls wayland-? 2>/dev/null | head -1)
  [ -n "$WAYLAND_DISPLAY" ] && [ -S "$runtime/$WAYLAND_DISPLAY" ]
}
wait_until 60 compositor_up || fail "$compositor did not start: $(tail -20 "$work/compositor.log")"

QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy YUKIPOM_CLIENT_DECORATIONS=$client_decorations \
  YUKIPOM_COMPOSITOR_MAXIMISES=$maximises YUKIPOM_SHOTS=$work YUKIPOM_SCREENSHOT=$screenshot \
  YUKIPOM_WINDOW_MANAGER=$window_manager "$session"

# The real program, as the compositor sees it.
"${tied[@]}" env QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy "$program" >"$work/program.log" 2>&1 &
program_pid=$!
started_pids+=("$program_pid")
case $compositor in
  sway)
    export SWAYSOCK
    SWAYSOCK=$(echo "$runtime"/sway-ipc.*.sock)
    app_ids() { swaymsg -t get_tree | grep -o '"app_id": "[^"]*"' | cut -d'"' -f4; }
    shown() { app_ids | grep -qx org.example.yukipom; }
    wait_until 30 shown || fail "sway shows no window with app id org.example.yukipom: $(app_ids)"
    echo "sway: the window's app id is org.example.yukipom" ;;
  kwin)
    # A KWin script reports every window's desktop file and the icon KWin
    # found for it; KWin prints what scripts print to its log.
    cat >"$runtime/report.js" <<'JS'
for (const w of workspace.clientList()) print("yukipom-report", w.caption, "desktop=" + w.desktopFileName, "icon=" + w.icon);
JS
    kwin_scripting() {
      dbus-send --session --print-reply --dest=org.kde.KWin /Scripting "org.kde.kwin.Scripting.$1" "${@:2}"
    }
    ours() { grep 'yukipom-report ユキポム desktop=org.example.yukipom' "$work/compositor.log" | tail -1; }
    report() {
      kwin_scripting loadScript string:"$runtime/report.js" >/dev/null && kwin_scripting start >/dev/null
      kwin_scripting unloadScript string:"$runtime/report.js" >/dev/null || true
      [ -n "$(ours)" ]
    }
    wait_until 30 report || fail "KWin reports no window of org.example.yukipom: $(grep yukipom-report "$work/compositor.log")"
    ours
    ours | grep -q 'QIcon("yukipom"' || fail "KWin found no icon for the window"
    "$kwin_screenshot" "$work/installed_screen.png" || fail "KWin took no screenshot" ;;
esac
echo "PASS: the program's windows keep their design on $compositor"
