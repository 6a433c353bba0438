#!/usr/bin/env bash
# Makes the Debian source package from the working tree's tracked files
# (uncommitted edits included) and builds the binary packages from it, all
# into <out folder>: yukipom_<version>.dsc, the upstream tarball (everything
# but debian/) and the Debian one, yukipom_<version>_<arch>.deb, its -dbgsym
# package, the .buildinfo and the .changes. lintian then checks the source
# and both binaries; an error or a warning fails the build.
# usage: build-deb.sh <out folder>
set -euo pipefail
out=$(realpath -m "$1")
top=$(git rev-parse --show-toplevel)
changelog=$top/debian/changelog
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
upstream=${version%-*}
# The upstream tarball's file times, like every time in the packages, are
# the changelog's.
epoch=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)
tree=$out/yukipom-$upstream

rm -rf "$out"
mkdir -p "$tree"
(cd "$top" && git ls-files -z | while IFS= read -r -d '' file; do
  if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
done | tar --null --files-from=- --create --file=-) | tar --extract --file=- --directory="$tree"
tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
  --exclude="yukipom-$upstream/debian" --directory="$out" --create "yukipom-$upstream" \
  | xz >"$out/yukipom_$upstream.orig.tar.xz"

(cd "$tree" && dpkg-buildpackage -us -uc -Jauto)
lintian --fail-on error,warning --display-info \
  "$out/yukipom_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes"
