#!/usr/bin/env bash
# The zip as it goes out: no program in it holds a folder of the machine that built it, each
# carries its manifest, pcrun.exe an icon of its own (a tool's, not the game's), and a second build
# of the same commit in another folder gives a zip of the same bytes.
# Usage: zip_checks.sh ZIP SECOND_ZIP ARTGEN FOLDER...   (FOLDER: a build machine's folder)
set -euo pipefail
zip=$1 second=$2 artgen=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && unzip -q "$zip")
status=0

for exe in "$work"/*/*.exe; do
  for folder in "$@"; do
    if grep -qaF "$folder" "$exe"; then
      echo "$(basename "$exe") holds the build machine's folder $folder:" >&2
      grep -aoF "$folder" "$exe" | head -n 3 >&2
      status=1
    fi
  done
done

# Each program's manifest tells Windows to run its narrow calls in UTF-8, to draw at the screen's
# own pixels on every monitor and to give its message boxes the current look.
for exe in "$work"/*/*.exe; do
  for setting in '>UTF-8</activeCodePage>' '>PerMonitorV2' 'Microsoft.Windows.Common-Controls'; do
    grep -qaF -e "$setting" "$exe" || {
      echo "$(basename "$exe"): its manifest lacks $setting" >&2
      status=1
    }
  done
done

# An .exe holds its icon's images as they are: the bytes of the 48-pixel one, as hex.
hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }
for program in hunt aim pcrun; do
  "$artgen" icon 48 "$work/$program.png" "$program"
  # From the picture's data, past the header that every icon of the size shares.
  hex "$work/$program.png" | cut -c 201-400 >"$work/$program.hex"
done
for exe in hunt aim pcrun; do
  hex "$work"/*/"$exe.exe" >"$work/$exe.exe.hex"
  for program in hunt aim pcrun; do
    held=false
    grep -qF -f "$work/$program.hex" "$work/$exe.exe.hex" && held=true
    if [ "$held" != "$([ "$exe" = "$program" ] && echo true || echo false)" ]; then
      echo "$exe.exe: holding $program's icon is $held" >&2
      status=1
    fi
  done
done

if cmp -s "$zip" "$second"; then
  echo "$(basename "$zip"): no build folder in its programs, each program's manifest and own" \
    "icon, and" \
    "the same $(stat -c %s "$zip") bytes from a second build"
else
  echo "two builds of one commit gave different zips ($(stat -c %s "$zip") and" \
    "$(stat -c %s "$second") bytes):" >&2
  mkdir -p "$work/a" "$work/b"
  (cd "$work/a" && unzip -q "$zip") && (cd "$work/b" && unzip -q "$second")
  diff -rq "$work/a" "$work/b" >&2 || true
  status=1
fi
exit $status
