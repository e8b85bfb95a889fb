#!/usr/bin/env bash
# pcrun.exe under wine against this machine's pcrun, on the same scripts: every shot, the tone
# record and the WAV must be the same bytes, and so must the console output and the exit code but
# for the line ends, which a Windows program writes as CR LF.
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

status=0
for script in "$out"/scripts/*.txt; do
  name=$(basename "$script" .txt)
  program=${name%%-*}
  for side in native windows; do
    run=("$native")
    [ "$side" = windows ] && run=(wine "$exe")
    mkdir -p "$out/$name/$side/files"
    (cd "$out/$name/$side/files" &&
      "${run[@]}" "$program" --dir "$ROOT/game" --script "$script" --tones tones.txt \
        --wav sound.wav >../stdout.txt 2>../stderr.txt
      echo $? >../exit.txt) || true
    tr -d '\r' <"$out/$name/$side/stdout.txt" >"$out/$name/$side/stdout.lf"
    tr -d '\r' <"$out/$name/$side/stderr.txt" >"$out/$name/$side/stderr.lf"
    rm "$out/$name/$side/stdout.txt" "$out/$name/$side/stderr.txt"
  done
  shots=$(find "$out/$name/native/files" -name '*.png' | wc -l)
  if [ "$shots" -gt 0 ] && diff -r "$out/$name/native" "$out/$name/windows" >"$out/$name.diff"; then
    echo "$name: $shots shots, the tone record, the WAV, the output and exit code $(cat \
      "$out/$name/native/exit.txt") the same"
  else
    echo "$name: pcrun.exe differs from pcrun ($shots shots from pcrun):" >&2
    head -n 20 "$out/$name.diff" >&2
    status=1
  fi
done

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
