#!/usr/bin/env bash
# The Makefile's two package lists, as `make` reads them: RUN_PACKAGES
# (what `make run` installs on a user's desktop) and TEST_PACKAGES (the
# developer targets' tools). RUN_PACKAGES must hold no sound server and no
# test, benchmark, sanitizer or packaging tool; no package is in both lists;
# and what the Debian source package builds with is what the lists install:
# its Build-Depends in RUN_PACKAGES, those only its checks need
# (<!nocheck>) in TEST_PACKAGES.
# usage: package_lists_test.sh <source folder>
set -euo pipefail
export LC_ALL=C.UTF-8
top=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A make that runs this test (make test) must not hand its flags down.
unset MAKEFLAGS MFLAGS MAKELEVEL
list() { make -s --no-print-directory -C "$top" "print-$1-packages"; }
run=$(list run)
test=$(list test)
[ -n "$run" ] && [ -n "$test" ] || fail "a list is empty: run '$run', test '$test'"

for name in run test; do
  packages=${!name}
  [ "$packages" = "$(sort -u <<<"$packages")" ] \
    || fail "the $name list is not in alphabetical order or repeats a package"
done

both=$(comm -12 <(sort <<<"$run") <(sort <<<"$test"))
[ -z "$both" ] || fail "in both lists: $both"

# Sound servers, and the kinds of tool that a desktop user running the
# program never needs.
sound_servers='pulseaudio|pipewire.*|wireplumber|jackd.*|osspd.*|nas'
tools='clang.*|libclang.*|llvm.*|gdb|valgrind|lintian|debhelper|dpkg-dev|devscripts|sbuild'
tools+='|xvfb|xauth|xdotool|x11-apps|x11-utils|openbox|weston|sway|.*compositor.*'
tools+='|imagemagick.*|sox|strace|ltrace|stress-ng|libbenchmark.*|appstream'
tools+='|desktop-file-utils|man-db|procps|pulseaudio-utils|playerctl|dbus-x11|dbus-daemon'
tools+='|grim|wmctrl|xfwm4|mutter|kwin.*|libglib2.0-bin'
while read -r package; do
  if grep -Eqx "$sound_servers" <<<"$package"; then
    fail "RUN_PACKAGES has the sound server $package"
  elif grep -Eqx "$tools" <<<"$package"; then
    fail "RUN_PACKAGES has the developer tool $package"
  fi
done <<<"$run"

# debian/control's Build-Depends, one entry a line ("name (version) <profile>").
build_depends=$(awk '$1 == "Build-Depends:" { on = 1; sub(/^Build-Depends:/, ""); print; next }
                     on && /^ / { print; next } { on = 0 }' "$top/debian/control" \
  | tr ',' '\n' | sed 's/^ *//; s/ *$//; /^$/d')
[ -n "$build_depends" ] || fail "no Build-Depends read from debian/control"
while read -r entry; do
  package=${entry%% *}
  case $entry in
    debhelper-compat*) grep -qx debhelper <<<"$test" || fail "debhelper is not in TEST_PACKAGES" ;;
    *'<!nocheck>'*) grep -qx "$package" <<<"$test" || fail "$package (checks) is not in TEST_PACKAGES" ;;
    *) grep -qx "$package" <<<"$run" || fail "$package (build) is not in RUN_PACKAGES" ;;
  esac
done <<<"$build_depends"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: $(wc -l <<<"$run") run packages, $(wc -l <<<"$test") test packages," \
  "no sound server or tool among the run ones, Build-Depends covered"
