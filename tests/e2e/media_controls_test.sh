#!/usr/bin/env bash
# End to end on a private session bus: playerctl, the desktop's media
# player client, drives the real program's show and reads its status and
# song; the hot zone's changes reach its --follow; gdbus shows both MPRIS
# interfaces; a second program takes the per-instance name; Quit ends the
# program. Every picture and status is waited for, never assumed.
# usage: media_controls_test.sh <yukipom executable> <imgBack.bmp>
#                               <theme icons folder (hicolor)> <work folder>
set -euo pipefail
program=$1 globe=$2 theme_icons=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/session.sh"

start_xvfb
start_openbox
start_session_bus
# The theme icons are found where the desktop's data folders say; the
# user's own data folder is kept out.
mkdir -p "$work/data/icons" "$work/data-home" "$work/runtime"
chmod 700 "$work/runtime"
ln -s "$(realpath "$theme_icons")" "$work/data/icons/hicolor"
export XDG_DATA_DIRS=$work/data XDG_DATA_HOME=$work/data-home XDG_RUNTIME_DIR=$work/runtime
art_url=file://$work/data/icons/hicolor/256x256/apps/yukipom.png

player=yukipom
mpris() { playerctl -p "$player" "$@"; }
start_program
wait_for_main_window 298
main_pid=$program_pid
listed() { [ "$(playerctl -l 2>/dev/null)" = yukipom ]; }
wait_until 30 listed || fail "playerctl -l lists '$(playerctl -l 2>&1)', not yukipom"

# What the window shows: the globe, and the menu bar's picture.
menu_bar() {
  window_geometry "$window"
  convert "xwd:$work/now.xwd" -gravity North -crop "298x$((win_h - 369))+0+0" +repage "$1"
}
wait_for_plain_globe "$globe"
menu_bar "$work/menus-enabled.png"

status_is() { [ "$(mpris status 2>/dev/null)" = "$1" ]; }
menus_greyed() {
  dump_window "$work/now.xwd" && menu_bar "$work/menus.png"
  [ "$(pixels_differing "$work/menus.png" "$work/menus-enabled.png")" != 0 ]
}
menus_enabled() { ! menus_greyed; }
expect_playing() {
  wait_until 30 status_is Playing || fail "$1: status is '$(mpris status 2>&1)', not Playing"
  wait_until 30 shows_a_show || fail "$1: the globe did not come alive"
  wait_until 30 menus_greyed || fail "$1: the pattern and song menus were not greyed"
}
expect_stopped() {
  wait_until 30 status_is Stopped || fail "$1: status is '$(mpris status 2>&1)', not Stopped"
  wait_until 30 shows_the_plain_globe || fail "$1: the plain globe did not come back"
  wait_until 30 menus_enabled || fail "$1: the menus were not enabled again"
}

expect_stopped "at start"
[ "$(mpris metadata title)" = アカペラ ] || fail "title '$(mpris metadata title)'"
[ "$(mpris metadata xesam:comment)" = "A cappella" ] || fail "comment '$(mpris metadata xesam:comment)'"
[ "$(mpris metadata artist)" = ユキポム ] || fail "artist '$(mpris metadata artist)'"
[ "$(mpris metadata mpris:artUrl)" = "$art_url" ] || fail "art '$(mpris metadata mpris:artUrl)'"
length=$(mpris metadata mpris:length)
[ "$length" -gt 0 ] || fail "no length for the open song: '$length'"

# Every change of the show and of the song reaches a client that follows
# them.
mpris --follow status >"$work/follow.log" 2>&1 &
started_pids+=($!)
mpris --follow metadata title >"$work/follow-title.log" 2>&1 &
started_pids+=($!)
followed() { [ "$(tail -n 1 "$work/${2:-follow.log}")" = "$1" ]; }
wait_until 30 followed Stopped || fail "playerctl --follow printed: $(cat "$work/follow.log")"
wait_until 30 followed アカペラ follow-title.log || fail "--follow title: $(cat "$work/follow-title.log")"

mpris play
expect_playing "playerctl play"
wait_until 30 followed Playing || fail "--follow missed Play: $(cat "$work/follow.log")"
mpris stop
expect_stopped "playerctl stop"
wait_until 30 followed Stopped || fail "--follow missed Stop: $(cat "$work/follow.log")"
mpris play-pause
expect_playing "playerctl play-pause while stopped"
mpris play-pause
expect_stopped "playerctl play-pause while playing"

# The hot zones: the bus hears what the globe's baubles do.
click_globe 124 300 1  # Play
wait_until 30 followed Playing || fail "--follow missed the Play zone: $(cat "$work/follow.log")"
expect_playing "the Play zone"
click_globe 166 302 1  # Stop
wait_until 30 followed Stopped || fail "--follow missed the Stop zone: $(cat "$work/follow.log")"
expect_stopped "the Stop zone"

# A song switched in the song menu, through its accelerators; the keys queue
# behind each other, so the second reaches the menu the first opened.
title_is() { [ "$(mpris metadata title 2>/dev/null)" = "$1" ]; }
for _ in 1 2 3; do
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+m b
  wait_until 10 title_is ジングル && break
done
title_is ジングル || fail "after choosing ジングル the title is '$(mpris metadata title)'"
wait_until 30 followed ジングル follow-title.log || fail "--follow title: $(cat "$work/follow-title.log")"
[ "$(mpris metadata xesam:comment)" = Jingle ] || fail "comment '$(mpris metadata xesam:comment)'"
[ "$(mpris metadata mpris:trackid)" = "'/org/example/yukipom/song/2'" ] ||
  fail "track id '$(mpris metadata mpris:trackid)'"

# Both interfaces with their properties, as the bus describes them.
gdbus introspect --session --dest org.mpris.MediaPlayer2.yukipom \
  --object-path /org/mpris/MediaPlayer2 >"$work/introspect.txt"
while IFS= read -r line; do
  grep -qF -- "$line" "$work/introspect.txt" || fail "introspection lacks '$line'"
done <<'EOF'
interface org.mpris.MediaPlayer2 {
Raise();
Quit();
readonly b CanQuit = true;
readonly b CanRaise = true;
readonly b CanSetFullscreen = false;
b Fullscreen = false;
readonly b HasTrackList = false;
readonly s Identity = 'ユキポム';
readonly s DesktopEntry = 'org.example.yukipom';
readonly as SupportedUriSchemes = [];
readonly as SupportedMimeTypes = [];
interface org.mpris.MediaPlayer2.Player {
Play();
Stop();
Pause();
PlayPause();
Next();
Previous();
Seek(in  x Offset);
OpenUri(in  s Uri);
Seeked(x position);
readonly s PlaybackStatus = 'Stopped';
d Rate = 1.0;
readonly d MinimumRate = 1.0;
readonly d MaximumRate = 1.0;
readonly a{sv} Metadata = {
d Volume = 1.0;
readonly x Position
readonly b CanGoNext = false;
readonly b CanGoPrevious = false;
readonly b CanPlay = true;
readonly b CanPause = true;
readonly b CanSeek = false;
readonly b CanControl = true;
EOF

# A second program finds the name taken and takes its instance's name.
start_program
second_pid=$program_pid
second=yukipom.instance$second_pid
both_listed() { playerctl -l 2>/dev/null | grep -qx "$second" && playerctl -l | grep -qx yukipom; }
wait_until 60 both_listed || fail "playerctl -l lists '$(playerctl -l 2>&1)', not yukipom and $second"
quit() {
  gdbus call --session --dest "org.mpris.MediaPlayer2.$1" --object-path /org/mpris/MediaPlayer2 \
    --method org.mpris.MediaPlayer2.Quit >/dev/null
}
ended() { ! kill -0 "$1" 2>/dev/null; }
quit "$second"
wait_until 30 ended "$second_pid" || fail "Quit did not end the second program"

# Quit is the Exit command: the program ends, and its player leaves the bus.
quit yukipom
wait_until 30 ended "$main_pid" || fail "Quit did not end the program"
wait "$main_pid" || fail "the program ended with status $?"
gone() { [ -z "$(playerctl -l 2>/dev/null)" ]; }
wait_until 30 gone || fail "a player is still listed: $(playerctl -l 2>&1)"
echo "PASS: playerctl listed, played, stopped, toggled and followed the show and its song; Quit ended it"
