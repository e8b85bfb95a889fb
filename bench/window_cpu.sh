#!/usr/bin/env bash
# The window's cost on the host, side by side: CPU time of the whole process (share of one core) and
# its memory, in the title's wipe, the menu, a hunt with the mouse still, a hunt with the mouse moving
# ten times a second and aim waiting for a key; each with SDL's offscreen video driver (our own cost)
# and on Xvfb (with X's software drawing). Then the window tests' fixture under Xvfb: waiting in a
# Delay loop, polling without waiting, and polling with the pointer moving, with the window's own
# figures of the time from an input event to the first frame that can show it.
# Goals with the offscreen driver: menu and aim at most 1 %, hunt still 2 %, hunt moving 5 %, title
# 15 % of one core; on Xvfb, the title at most 3 times its offscreen figure and the moving hunt 1.5
# times (the lines at the end of the scenes).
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

# Each scene at the window's first size, then the title and the moving hunt in full screen with
# the picture fitted (sharp twice, then smoothed, on Xvfb's 1600x1200).
scenes=(title menu hunt hunt-moving aim "title fit" "hunt-moving fit")
figures=$(mktemp)
cd "$ROOT/game"
for scene in "${scenes[@]}"; do
  # shellcheck disable=SC2086 # a scene is its name and its mode
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 "$LOAD" $scene 2>&1 >/dev/null |
    tee -a "$figures" >&2
done
for scene in "${scenes[@]}"; do
  # shellcheck disable=SC2086
  timeout 60 xvfb-run -a -s '-screen 0 1600x1200x24' env SDL_AUDIODRIVER=dummy "$LOAD" $scene \
    2>&1 >/dev/null | tee -a "$figures" >&2
done
# X's cost over our own: the goals are the title at most 3 times, the moving hunt 1.5 times.
awk '/ CPU / {
       fit = $2 == "fit"
       name = fit ? $1 " fit" : $1
       if (!(name in seen)) { seen[name] = 1; order[++n] = name }
       if ((fit ? $3 : $2) == "offscreen") off[name] = fit ? $5 : $4; else on_x[name] = fit ? $5 : $4
     }
     END {
       for (i = 1; i <= n; ++i) {
         s = order[i]
         if (off[s] > 0) printf "%-16s on X %.2f times its offscreen figure\n", s, on_x[s] / off[s]
       }
     }' "$figures"
rm -f "$figures"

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
