#!/usr/bin/env bash
# Runs a program on the X display of xvfb-run and plays a list of actions on its window.
# Usage: drive_window.sh PROGRAM NAME OUTDIR ACTIONS [PROGRAM ARGS...]; the window is the one
# titled "ZUVMEKO - NAME", waited for WINDOW_WAIT seconds (10 by default). The program keeps its
# settings in OUTDIR/config, never the user's.
# The actions file is sourced with these at hand: point X Y (the pointer to screen point X, Y of a
# window at twice the screen's size), press KEYS..., settle, capture FILE, pointer FILE (the
# pointer's place in the window). Writes stdout.txt, stderr.txt and exit.txt into OUTDIR.
set -u
program=$1 title=$2 out=$3 actions=$4
shift 4
cd "$out" || exit 91
export XDG_CONFIG_HOME=${XDG_CONFIG_HOME:-$out/config}

# Started as from a desktop's menu: no terminal on its standard input.
"$program" "$@" </dev/null >stdout.txt 2>stderr.txt &
pid=$!
WID=$(timeout "${WINDOW_WAIT:-10}" xdotool search --sync --name "^ZUVMEKO .* $title" | head -n 1)
if [ -z "$WID" ]; then
  kill "$pid" 2>/dev/null
  echo "the window did not appear; the program said: $(cat stderr.txt)" >&2
  exit 90
fi
timeout 5 xdotool windowfocus --sync "$WID"

point() { xdotool mousemove --window "$WID" $((2 * $1 + 1)) $((2 * $2 + 1)); }
press() { xdotool key --delay 30 "$@"; }
settle() { sleep 0.4; }
capture() { timeout 10 import -window "$WID" "$1"; }
pointer() {
  local mx my wx wy
  eval "$(xdotool getmouselocation --shell | sed -n 's/^\([XY]\)=/m\1=/p' | tr XY xy)"
  eval "$(xdotool getwindowgeometry --shell "$WID" | sed -n 's/^\([XY]\)=/w\1=/p' | tr XY xy)"
  echo "$((mx - wx)) $((my - wy))" >"$1"
}

# shellcheck disable=SC1090
source "$actions"

timeout 10 tail --pid="$pid" -f /dev/null || kill "$pid"
wait "$pid"
echo $? >exit.txt
