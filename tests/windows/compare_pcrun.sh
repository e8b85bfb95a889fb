#!/usr/bin/env bash
# pcrun.exe under wine against this machine's pcrun, on the same scripts: every shot, the tone
# record and the WAV must be the same bytes under the same names, and so must the console output
# and the exit code but for the line ends, which a Windows program writes as CR LF.
# Usage: compare_pcrun.sh PCRUN PCRUN_EXE OUT_DIR
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
native=$1 exe=$2 out=$3
rm -rf "$out"
mkdir -p "$out/scripts"

# The README's replay of a played hunt, with a shot after every wait; a practice; the menu.
awk '{ print } /^wait/ { n++; print "shot replay-" n ".png" }' "$ROOT/docs/hunt-replay.txt" \
  >"$out/scripts/hunt-replay.txt"
cp "$HERE/aim-practice.txt" "$HERE/hunt-menu.txt" "$out/scripts/"
# The practice as an editor on Windows may save it: with a UTF-8 byte-order mark and CR LF.
{
  printf '\xEF\xBB\xBF'
  sed 's/$/\r/' "$HERE/aim-practice.txt"
} >"$out/scripts/aim-marked.txt"

# The names of the command line and of files are UTF-8 text to wine as to pcrun.
export LC_ALL=C.UTF-8
status=0

# compare NAME ARGS...: ARGS run by each side from a folder of its own; every file they write there,
# the output and the exit code must be the same.
compare() {
  local name=$1 side
  shift
  for side in native windows; do
    run=("$native")
    [ "$side" = windows ] && run=(wine "$exe")
    mkdir -p "$out/$name/$side/files"
    (cd "$out/$name/$side/files" && "${run[@]}" "$@" >../stdout.txt 2>../stderr.txt
      echo $? >../exit.txt) || true
    tr -d '\r' <"$out/$name/$side/stdout.txt" >"$out/$name/$side/stdout.lf"
    tr -d '\r' <"$out/$name/$side/stderr.txt" >"$out/$name/$side/stderr.lf"
    rm "$out/$name/$side/stdout.txt" "$out/$name/$side/stderr.txt"
  done
  local shots
  shots=$(find "$out/$name/native/files" -name '*.png' | wc -l)
  if diff -r "$out/$name/native" "$out/$name/windows" >"$out/$name.diff"; then
    echo "$name: $shots shots, the files, the output and exit code $(cat \
      "$out/$name/native/exit.txt") the same"
  else
    echo "$name: pcrun.exe differs from pcrun ($shots shots from pcrun):" >&2
    head -n 20 "$out/$name.diff" >&2
    status=1
  fi
}

for script in "$out"/scripts/*.txt; do
  name=$(basename "$script" .txt)
  compare "$name" "${name%%-*}" --dir "$ROOT/game" --script "$script" --tones tones.txt \
    --wav sound.wav
  [ -n "$(find "$out/$name/native/files" -name '*.png')" ] || {
    echo "$name: pcrun wrote no shots" >&2
    status=1
  }
done

# Every name a player gives, in Hungarian, in Greek and with a letter beyond the Basic Multilingual
# Plane: the program's folder, the script (in UTF-16, as Windows PowerShell's `>` writes it), its
# shot, the tone record and the WAV. And a script that cannot be read, named in its message as it
# was given.
letters="\xC5\x90 \xCE\xA9 \xF0\x9F\x8E\xAF"
letters=$(printf "$letters")
folder="$out/k\xC3\xA9pek $letters"
folder=$(printf "$folder")
mkdir -p "$folder"
cp "$ROOT"/game/*.bmp "$folder/"
script="$out/szkript $letters.txt"
shot="k\xC3\xA9p $letters.png"
shot=$(printf "$shot")
{
  printf '\xFF\xFE'
  { grep -v "^close" "$HERE/hunt-menu.txt"; echo "shot \"$shot\""; echo close; } | sed 's/$/\r/' |
    iconv -f UTF-8 -t UTF-16LE
} >"$script"
compare names hunt --dir "$folder" --script "$script" --tones "hangok $letters.txt" \
  --wav "hang $letters.wav"
for file in "$shot" "hangok $letters.txt" "hang $letters.wav"; do
  [ -f "$out/names/windows/files/$file" ] || {
    echo "names: pcrun.exe wrote no $file" >&2
    status=1
  }
done
compare unreadable aim --script "nincs $letters.txt"
grep -qF "nincs $letters.txt" "$out/unreadable/windows/stderr.lf" || {
  echo "unreadable: pcrun.exe did not name the script as it was given:" >&2
  cat "$out/unreadable/windows/stderr.lf" >&2
  status=1
}

# Movies are the Linux build's: pcrun.exe says so in one line and writes nothing.
mkdir -p "$out/movie"
code=0
(cd "$out/movie" && wine "$exe" aim --movie run.gif >stdout.txt 2>stderr.txt) || code=$?
said=$(tr -d '\r' <"$out/movie/stderr.txt")
if [ "$code" = 125 ] && [ "$(printf '%s\n' "$said" | wc -l)" = 1 ] &&
  [[ $said == *"Linux only"* ]] && [ ! -e "$out/movie/run.gif" ]; then
  echo "pcrun.exe --movie: exit code 125 and one line: $said"
else
  echo "pcrun.exe --movie: exit code $code, and said: $said" >&2
  status=1
fi
exit $status
