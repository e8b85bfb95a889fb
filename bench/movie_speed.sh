#!/usr/bin/env bash
# How fast pcrun writes movies: a one-minute hunt (the title, the wipe, the menu and a hunt with a
# shot every 1.6 s, cut at 60 s of emulated time by --limit) run with no movie, as a GIF, a WebM and
# an MP4, each with the wall time it took, emulated seconds a wall second (the ratio to real time)
# and the file's size. Given a second build, it runs that one's pcrun too, each kind in turn with
# this build's, and prints the two side by side.
# Usage: bench/movie_speed.sh [BUILD_DIR [BEFORE_BUILD_DIR]]    (default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
BEFORE=${2:-}
for build in "$BUILD" ${BEFORE:+"$BEFORE"}; do
  [ -x "$build/tools/pcrun" ] || { echo "build it first: $build/tools/pcrun is missing" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

{
  printf 'clock 09:15:42.00\nuntil delay 500\nmouse 540 194\nwait 600\nkey n\nuntil keywait\n'
  for i in $(seq 0 40); do
    printf 'mouse %d %d\nwait 1000\nbuttons %d\nwait 300\nbuttons 0\nwait 300\n' \
      $((20 + i * 137 % 600)) $((20 + i * 89 % 440)) $((1 + i % 2))
  done
} >"$tmp/hunt.txt"

# One run: "wall_s emulated/s size_KB".
run() {
  local pcrun=$1/tools/pcrun kind=$2 movie=() start end code=0 size=0
  [ "$kind" = none ] || movie=(--movie "$tmp/run.$kind")
  start=$(date +%s.%N)
  "$pcrun" hunt --dir "$ROOT/game" --script "$tmp/hunt.txt" --limit 60000 "${movie[@]}" \
    >/dev/null 2>&1 || code=$?
  end=$(date +%s.%N)
  [ "$code" = 124 ] || { echo "$pcrun: the run ended with $code before the minute" >&2; exit 1; }
  [ "$kind" = none ] || size=$(($(stat -c %s "$tmp/run.$kind") / 1024))
  rm -f "$tmp/run.$kind"
  awk -v s="$start" -v e="$end" -v z="$size" 'BEGIN { printf "%8.2f %12.1f %10d", e - s, 60 / (e - s), z }'
}

if [ -z "$BEFORE" ]; then
  printf '%-6s %8s %12s %10s\n' kind wall_s emulated/s size_KB
  for kind in none gif webm mp4; do
    printf '%-6s %s\n' "$kind" "$(run "$BUILD" "$kind")"
  done
else
  printf '%-6s %-32s | %s\n' "" "before: $BEFORE" "after: $BUILD"
  printf '%-6s %8s %12s %10s | %8s %12s %10s\n' kind wall_s emulated/s size_KB wall_s emulated/s size_KB
  for kind in none gif webm mp4; do
    before=$(run "$BEFORE" "$kind")
    after=$(run "$BUILD" "$kind")
    printf '%-6s %s | %s\n' "$kind" "$before" "$after"
  done
fi
