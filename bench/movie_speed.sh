#!/usr/bin/env bash
# How fast pcrun writes movies: a one-minute hunt (the title, the wipe, the menu and a hunt with a
# shot every 1.6 s, cut at 60 s of emulated time by --limit) run with no movie, as a GIF, a WebM and
# an MP4, each with the wall time it took, emulated seconds a wall second, and the file's size.
# Usage: bench/movie_speed.sh [BUILD_DIR]    (default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
PCRUN=$BUILD/tools/pcrun
[ -x "$PCRUN" ] || { echo "build it first: $PCRUN is missing" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

{
  printf 'clock 09:15:42.00\nuntil delay 500\nmouse 540 194\nwait 600\nkey n\nuntil keywait\n'
  for i in $(seq 0 40); do
    printf 'mouse %d %d\nwait 1000\nbuttons %d\nwait 300\nbuttons 0\nwait 300\n' \
      $((20 + i * 137 % 600)) $((20 + i * 89 % 440)) $((1 + i % 2))
  done
} >"$tmp/hunt.txt"

printf '%-6s %8s %12s %10s\n' kind wall_s emulated/s size_KB
for kind in none gif webm mp4; do
  movie=()
  [ "$kind" = none ] || movie=(--movie "$tmp/run.$kind")
  start=$(date +%s.%N)
  code=0
  "$PCRUN" hunt --dir "$ROOT/game" --script "$tmp/hunt.txt" --limit 60000 "${movie[@]}" \
    >/dev/null 2>&1 || code=$?
  end=$(date +%s.%N)
  [ "$code" = 124 ] || { echo "the run ended with $code before the minute" >&2; exit 1; }
  size=0
  [ "$kind" = none ] || size=$(($(stat -c %s "$tmp/run.$kind") / 1024))
  awk -v k="$kind" -v s="$start" -v e="$end" -v z="$size" \
    'BEGIN { printf "%-6s %8.2f %12.1f %10d\n", k, e - s, 60 / (e - s), z }'
done
