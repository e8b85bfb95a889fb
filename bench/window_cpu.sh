#!/usr/bin/env bash
# Host CPU time of a program in the window under Xvfb over 10 s: while it waits in a Delay loop and
# while it polls the mouse and the keys in a loop that never waits; then polling while the pointer
# moves ten times a second (the program redraws at each move), with the window's own figures of the time from an input event to the first frame that can show it.
# Goals: under 2 % of one core waiting, under 5 % polling; latency at most a refresh interval plus
# the program's own work.
# Usage: bench/window_cpu.sh [BUILD_DIR]    (default: build; needs xvfb-run, xdotool)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
FIXTURE=$BUILD/tests/window/window_fixture
[ -x "$FIXTURE" ] || { echo "build window_fixture first: $FIXTURE is missing" >&2; exit 1; }
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

measure() {
  local mode=$1 moving=$2 label=$3 out
  out=$(mktemp -d)
  timeout 60 xvfb-run -a -s '-screen 0 1600x1200x24' bash -c '
    fixture=$1 mode=$2 out=$3 moving=$4
    SDL_AUDIODRIVER=dummy "$fixture" "$mode" --figures >"$out/stdout" 2>"$out/figures" &
    pid=$!
    wid=$(timeout 10 xdotool search --sync --name "^window_fixture$" | head -n 1)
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
    'BEGIN { printf "%-14s CPU %.2f %% of one core over %.1f s\n", m, 100 * (a - b) / hz / (e - s), e - s }'
  [ "$moving" = yes ] && grep "input to frame" "$out/figures" | sed "s/^/$label /"
  rm -rf "$out"
}

measure delay no "waiting"
measure play no "polling"
measure play yes "polling, moved"
