#!/usr/bin/env bash
# Builds the Debian packages twice, each time with dpkg-buildpackage in a
# fresh clone of this repository's HEAD, the two clones in folders of
# different paths (and lengths) and the second built at least a minute after
# the first was cloned, then compares the .debs byte for byte. Uncommitted
# changes are not in the clones.
# usage: check-reproducible.sh <work folder>
set -euo pipefail
work=$(realpath -m "$1")
top=$(git rev-parse --show-toplevel)
first=$work/first/yukipom
second=$work/second-build-elsewhere/yukipom

if [ -n "$(git -C "$top" status --porcelain --untracked-files=no)" ]; then
  echo "note: the working tree has uncommitted changes; the clones build HEAD"
fi
rm -rf "$work"

build() {  # build <clone folder>: the packages land in its parent folder
  git clone -q "$top" "$1"
  echo "building in $1"
  if ! (cd "$1" && dpkg-buildpackage -us -uc -b -Jauto) >"$1.log" 2>&1; then
    tail -n 40 "$1.log"
    echo "FAIL: the build in $1 failed (log: $1.log)"
    exit 1
  fi
}

started=$SECONDS
build "$first"
wait=$((60 - (SECONDS - started)))
if [ "$wait" -gt 0 ]; then sleep "$wait"; fi
build "$second"

failures=0
debs=0
for deb in "$(dirname "$first")"/*.deb; do
  name=$(basename "$deb")
  other=$(dirname "$second")/$name
  debs=$((debs + 1))
  if ! [ -e "$other" ]; then
    echo "FAIL: the second build made no $name"
    failures=$((failures + 1))
  elif ! cmp -s "$deb" "$other"; then
    echo "FAIL: $name differs between the two builds"
    diff <(dpkg-deb --contents "$deb") <(dpkg-deb --contents "$other") || true
    failures=$((failures + 1))
  else
    echo "same: $name $(sha256sum <"$deb" | cut -c1-16)"
  fi
done
[ "$debs" -gt 0 ] || { echo "FAIL: the first build made no .deb"; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "PASS: $debs packages built twice, $((SECONDS - started)) s in all, byte for byte the same"
