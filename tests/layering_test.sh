#!/usr/bin/env bash
# The program's folders use each other one way only, by the rules below:
# no include runs upward (platform/ reaching shell/) or sideways
# (animation/ and music/ each other), and the pattern tables need nothing
# but the track type. The build refuses most such includes by itself (a
# library sees only its own folder and those of the libraries it links);
# this test catches the rest, such as a relative path or a neighbour within
# one library. It then breaks each rule once in a copy of the folders, to
# show that the check names the include.
# usage: layering_test.sh <source root> <work folder>
set -euo pipefail
root=$(realpath "$1") work=$2

folders=(platform animation music windows shell)
# What each folder may use besides itself.
declare -A allowed=(
  [platform]=""
  [animation]="platform"
  [music]="platform"
  [windows]="platform"
  [shell]="animation music windows platform"
)

# Sets target to the file of the tree $1 that an include names, as a path
# from the top, or to nothing (a library's header, a generated file). A
# quoted name is looked for beside the including file first, as the
# compiler does.
resolve() {
  local tree=$1 file=$2 name=$3 quote=$4
  target=""
  if [ "$quote" = '"' ] && [ -e "$tree/${file%/*}/$name" ]; then
    target=${file%/*}/$name
  elif [ -e "$tree/$name" ]; then
    target=$name
  fi
  case /$target/ in
    */./* | */../*) target=$(realpath -m --relative-to="$tree" "$tree/$target") ;;
  esac
}

# A pattern table includes the track type, its own header and headers of
# the standard library, nothing else.
pattern_table_allows() {
  local file=$1 name=$2 quote=$3 own
  own=${file##*/}
  own=animation/patterns/${own%.*}.h
  if [ "$quote" = '"' ]; then
    [ "$name" = animation/patterns/TTrack.h ] || [ "$name" = "$own" ]
  else
    [[ $name =~ ^[a-z_]+$ ]]
  fi
}

# Prints one line per include in the tree $1 that breaks a rule; writes
# the arrows found, "<folder> uses <folder>", to the file $2.
check_tree() {
  local tree=$1 arrows=$2 match file text quote name target owner folder
  : >"$arrows"
  while IFS= read -r match; do
    file=${match%%:*} text=${match#*:}
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\">]+) ]] || continue
    quote=${BASH_REMATCH[1]} name=${BASH_REMATCH[2]} folder=${file%%/*}
    if [[ $file == animation/patterns/* ]] && ! pattern_table_allows "$file" "$name" "$quote"; then
      echo "$file includes $name: a pattern table includes only animation/patterns/TTrack.h"
      continue
    fi
    resolve "$tree" "$file" "$name" "$quote"
    owner=${target%%/*}
    [ -n "$target" ] && [ "$owner" != "$folder" ] || continue
    echo "$folder uses $owner" >>"$arrows"
    [[ " ${allowed[$folder]} " == *" $owner "* ]] ||
      echo "$file includes $target: $folder/ may use ${allowed[$folder]:-no other program folder}"
  done < <(cd "$tree" && grep -rHE '^[[:space:]]*#[[:space:]]*include' \
             --include='*.h' --include='*.cpp' "${folders[@]}" | sort)
}

rm -rf "$work"
mkdir -p "$work"
found=$(check_tree "$root" "$work/arrows")
if [ -n "$found" ]; then
  echo "$found"
  echo "FAIL: $(wc -l <<<"$found") includes break the layering"
  exit 1
fi
echo "the folders use each other so:"
sort -u "$work/arrows" | sed 's/^/  /'

# Each rule broken once, in a copy: the check must name that include.
copy=$work/copy
mkdir -p "$copy"
(cd "$root" && cp -r --parents "${folders[@]}" "$copy")
header() { (cd "$copy" && find "$1" -maxdepth 1 -name '*.h' | sort | head -n 1); }
breaks=(
  "$(header platform) #include \"$(header shell)\""
  "$(header platform) #include \"$(header music)\""
  "$(header animation) #include \"$(header music)\""
  "$(header music) #include \"$(header animation)\""
  "$(header music) #include \"$(header windows)\""
  "$(header windows) #include \"$(header shell)\""
  "$(header windows) #include \"$(header animation)\""
  "$(header music) #include \"../$(header shell)\""
  "$(header animation/patterns) #include \"$(header animation)\""
  "$(header animation/patterns) #include <QImage>"
)
missed=0
for case in "${breaks[@]}"; do
  file=${case%% *} line=${case#* }
  cp "$copy/$file" "$work/saved"
  echo "$line" >>"$copy/$file"
  if check_tree "$copy" "$work/copy-arrows" | grep -q "^$file includes"; then
    echo "caught: $line in $file"
  else
    echo "MISSED: $line in $file"
    missed=$((missed + 1))
  fi
  cp "$work/saved" "$copy/$file"
done
[ "$missed" = 0 ] || { echo "FAIL: the check missed $missed forbidden includes"; exit 1; }
echo "PASS: no include breaks the layering, and each rule broken in a copy was caught"
