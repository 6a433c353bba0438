#!/usr/bin/env bash
# Looks at an installed tree as the desktop will: the files in their places,
# the link in the games folder resolving to the program, the desktop entry,
# metainfo and icons as one valid tree, and the program, started through the
# link, reading its songs and read-me from the folder the link points into.
# The tree is the one `cmake --install` makes (CTest) or the one the Debian
# package ships (debian/rules, --package: then with the package's copyright
# file and changelogs too).
# usage: install_tree_test.sh [--package] <root holding usr/> <work folder>
set -euo pipefail
export LC_ALL=C.UTF-8
package=false
if [ "$1" = --package ]; then package=true; shift; fi
root=$1 work=$2
prefix=$root/usr
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

program_dir=lib/yukipom
expected=(
  "$program_dir/yukipom" "$program_dir/KeloSong1.wav" "$program_dir/KeloSong2.wav"
  "$program_dir/ReadMe.txt" games/yukipom
  share/applications/org.example.yukipom.desktop
  share/metainfo/org.example.yukipom.metainfo.xml
  share/man/man6/yukipom.6.gz
)
if $package; then
  expected+=(share/doc/yukipom/copyright share/doc/yukipom/changelog.gz
             share/doc/yukipom/changelog.Debian.gz)
fi
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/yukipom.png")
done
for file in "${expected[@]}"; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/$program_dir/yukipom" ] || fail "the program is not executable"

for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/yukipom.png
  got=$(identify -format '%wx%h %[channels]' "$icon" 2>/dev/null || echo unreadable)
  [ "$got" = "${size}x${size} srgba" ] || fail "icon $size is '$got', expected ${size}x${size} srgba"
done

link=$(readlink "$prefix/games/yukipom" || true)
[ "$link" = "../$program_dir/yukipom" ] || fail "games/yukipom links to '$link'"

appstreamcli validate-tree --no-net "$root" >"$work/validate-tree.log" 2>&1 \
  || { cat "$work/validate-tree.log"; fail "appstreamcli rejects the installed tree"; }
# The manual page formats without a warning on a UTF-8 terminal and in a C
# locale, where its Japanese words give way to their romanised names.
for locale in C.UTF-8 C; do
  LC_ALL=$locale man -l "$prefix/share/man/man6/yukipom.6.gz" >/dev/null 2>"$work/man.log" \
    && [ ! -s "$work/man.log" ] \
    || fail "the manual page does not format cleanly in $locale: $(cat "$work/man.log")"
done

# Started through the link, offscreen and silent, the program opens its
# first song and looks for its read-me in the real program folder. Each
# thread is traced to a file of its own (trace.<thread id>): in one shared
# file, a call that another thread interrupts is split over two lines.
trace=$work/trace
# strace and the program it traces run in a process group of their own,
# which is ended as one on any exit (ending strace alone would only detach
# it from the program); both also die with this script should it be killed
# (CTest's time-out).
stop_program() {
  kill -TERM -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
trap stop_program EXIT
trap 'exit 143' TERM
# No session bus: the program would offer its media player on the builder's.
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
  setsid setpriv --pdeathsig KILL -- \
  strace -f -ff -qq -e trace=openat,statx,newfstatat -o "$trace" \
  setpriv --pdeathsig KILL -- "$prefix/games/yukipom" &
pid=$!
real=$(cd "$prefix/$program_dir" && pwd -P)
song_opened="\"$real/KeloSong1.wav\", O_RDONLY[^=]*= [0-9]"
readme_found="\"$real/ReadMe.txt\".*= 0$"
# Until both are seen or the program ends; a slow start on a busy machine
# only takes longer, up to a deadline that only a hung program reaches.
deadline=$((SECONDS + 200))
until grep -qs "$song_opened" "$trace".* && grep -qs "$readme_found" "$trace".*; do
  kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || break
  sleep 0.1
done
stop_program
grep -qs "$song_opened" "$trace".* || fail "the program did not open $real/KeloSong1.wav"
grep -qs "$readme_found" "$trace".* || fail "the program did not find $real/ReadMe.txt"

if [ "$failures" -ne 0 ]; then
  echo "installed files:"; (cd "$prefix" && find . | sort)
  exit 1
fi
echo "PASS: ${#expected[@]} files installed, games/yukipom -> $link, songs and read-me found through it"
