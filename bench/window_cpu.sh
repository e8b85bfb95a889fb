#!/usr/bin/env bash
# The window's cost on the host, side by side: CPU time of the whole process (share of one core) and
# its memory, in the title's wipe, the menu, a hunt with the mouse still, a hunt with the mouse moving
# ten times a second and aim waiting for a key; each with SDL's offscreen video driver (our own cost)
# and on Xvfb (with X's software drawing). Then the window tests' fixture under Xvfb: waiting in a
# Delay loop, polling without waiting, and polling with the pointer moving, with the window's own
# figures of the time from an input event to the first frame that can show it.
# Goals with the offscreen driver: menu and aim at most 1 %, hunt still 2 %, hunt moving 5 %, title
# 15 % of one core.
# Usage: bench/window_cpu.sh [BUILD_DIR]    (default: build; needs xvfb-run, xdotool)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
LOAD=$BUILD/bench/window_load
FIXTURE=$BUILD/tests/hosts/window/window_fixture
for f in "$LOAD" "$FIXTURE"; do
  [ -x "$f" ] || { echo "build it first: $f is missing" >&2; exit 1; }
done
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

scenes=(title menu hunt hunt-moving aim)
cd "$ROOT/game"
for scene in "${scenes[@]}"; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 "$LOAD" "$scene" >/dev/null
done
for scene in "${scenes[@]}"; do
  timeout 60 xvfb-run -a -s '-screen 0 1600x1200x24' env SDL_AUDIODRIVER=dummy "$LOAD" "$scene" \
    >/dev/null
done

measure() {
  local mode=$1 moving=$2 label=$3 out
  out=$(mktemp -d)
  timeout 60 xvfb-run -a -s '-screen 0 1600x1200x24' bash -c '
    fixture=$1 mode=$2 out=$3 moving=$4
    SDL_AUDIODRIVER=dummy "$fixture" "$mode" --figures >"$out/stdout" 2>"$out/figures" &
    pid=$!
    wid=$(timeout 10 xdotool search --sync --name "window_fixture" | head -n 1)
    xdotool windowfocus --sync "$wid"
    sleep 1
    ticks() { awk "{ print \$14 + \$15 }" "/proc/$pid/stat"; }
    before=$(ticks)
    start=$(date +%s.%N)
    if [ "$moving" = yes ]; then
      for i in $(seq 100); do
        xdotool mousemove --window "$wid" $((100 + 7 * i)) $((200 + 3 * i))
        sleep 0.1
      done
    else
      sleep 10
    fi
    after=$(ticks)
    end=$(date +%s.%N)
    xdotool key Escape
    sleep 0.5
    xdotool key q
    timeout 10 tail --pid="$pid" -f /dev/null || kill "$pid"
    echo "$before $after $start $end $(getconf CLK_TCK)" >"$out/cpu"
  ' _ "$FIXTURE" "$mode" "$out" "$moving"
  read -r before after start end hz <"$out/cpu"
  awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v hz="$hz" -v m="$label" \
    'BEGIN { printf "fixture %-14s CPU %.2f %% of one core over %.1f s\n", m, 100 * (a - b) / hz / (e - s), e - s }'
  [ "$moving" = yes ] && grep "input to frame" "$out/figures" | sed "s/^/fixture $label /"
  rm -rf "$out"
}

measure delay no "waiting"
measure play no "polling"
measure play yes "polling, moved"
