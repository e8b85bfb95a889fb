#!/usr/bin/env bash
# hunt.exe from the unpacked zip, in wine's window under Xvfb, as a player on Windows meets it: the
# title, a click on NEW GAME, PrintScreen and F12 into the folder --out names, the sound off and on
# again (kept in the settings file under %APPDATA%), and Alt+F4, which Windows takes as the close
# button; its pictures from the folder --dir names, both folders named in Hungarian, Greek and a
# letter beyond the Basic Multilingual Plane. Then this machine's pcrun replays the F12 record, and
# so does pcrun.exe given the record alone, as Explorer gives one dropped on it: each replay's shot
# must be the PrintScreen picture to the byte. Then a practice of one key in aim.exe, whose tally
# reaches its standard output. Last, the programs started as Explorer starts them, with no console:
# hunt.exe's bad option, its --help and aim.exe's run-time error each show in a message box, and
# pcrun.exe with nothing to do says in one what it is.
# Usage: window_under_wine.sh UNPACKED_FOLDER PCRUN OUT_DIR
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
unpacked=$1 pcrun=$2 out=$3
# The names of the command line and of files are UTF-8 text to wine.
export LC_ALL=C.UTF-8
rm -rf "$out"
mkdir -p "$out/hunt" "$out/aim" "$out/replay"

drive() {
  local program=$1 dir=$2 attempt
  shift 2
  # Wine makes and drops windows of its own as it starts, and xdotool's search can fail on one
  # that went away meanwhile: a run whose window was not found is tried again, three times in all.
  for attempt in 1 2 3; do
    # A wine server that is still running keeps the display it started with (none, or an X
    # server that is gone): each run starts one of its own, and a run tried again ends what the
    # last one left.
    if [ "$attempt" = 1 ]; then wineserver -w; else wineserver -k 2>/dev/null || true; fi
    # One X server a run, numbered apart from the native window tests' (100 and up). Wine's first
    # window on a display starts its desktop's services first: on a busy machine of two cores
    # that takes more than the native programs' ten seconds.
    if SDL_AUDIODRIVER=dummy WINDOW_WAIT=60 timeout 180 xvfb-run -a -n $((5000 + $$ % 1000)) \
      -s '-screen 0 1600x1200x24' "$ROOT/tests/hosts/window/drive_window.sh" wine "$program" \
      "$dir" "$dir/actions.sh" "$unpacked/$program.exe" "$@" >"$dir/driver.log" 2>&1; then
      break
    fi
    if [ "$attempt" = 3 ] || ! grep -q "did not appear" "$dir/driver.log"; then
      echo "$program.exe in wine: the window could not be driven:" >&2
      cat "$dir/driver.log" "$dir/stderr.txt" >&2 2>/dev/null
      return 1
    fi
  done
  local code
  code=$(cat "$dir/exit.txt")
  [ "$code" = 0 ] || {
    echo "$program.exe in wine ended with exit code $code:" >&2
    cat "$dir/stderr.txt" >&2
    return 1
  }
}

cat >"$out/hunt/actions.sh" <<'ACTIONS'
sleep 6
point 540 194
sleep 0.3
xdotool click 1
sleep 2
press Print
settle
press F12
settle
press F10
settle
press F10
settle
press alt+F4
ACTIONS
# The window's settings go where Windows keeps a program's own: %APPDATA%\zuvmeko.
settings="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/zuvmeko/settings.ini"
rm -f "$settings"
letters=$(printf '\xC5\x90 \xCE\xA9 \xF0\x9F\x8E\xAF')
pictures="$out/hunt/k\xC3\xA9pek $letters"
pictures=$(printf "$pictures")
files="$out/hunt/f\xC3\xA1jlok $letters"
files=$(printf "$files")
mkdir -p "$pictures" "$files"
cp "$unpacked"/game/*.bmp "$pictures/"
drive hunt "$out/hunt" --dir "$pictures" --out "$files"
[ -f "$settings" ] || {
  echo "hunt.exe wrote no settings in %APPDATA%\\zuvmeko" >&2
  exit 1
}
for file in hunt-001.png hunt-replay-001.txt; do
  [ -f "$files/$file" ] || {
    echo "hunt.exe in wine wrote no $file in the folder --out names" >&2
    exit 1
  }
done
# The record ends at F12; a close ends its replay there.
{
  cat "$files/hunt-replay-001.txt"
  echo close
} >"$out/replay/script.txt"
(cd "$out/replay" && "$pcrun" hunt --dir "$ROOT/game" --script script.txt >stdout.txt \
  2>stderr.txt) || {
  echo "pcrun could not replay hunt.exe's record:" >&2
  cat "$out/replay/stderr.txt" >&2
  exit 1
}
cmp "$files/hunt-001.png" "$out/replay/hunt-001.png" || {
  echo "hunt.exe's PrintScreen and pcrun's replay of its F12 record differ" >&2
  exit 1
}
dropped="$out/dropped/\xC3\x9Aj mappa"
dropped="$(printf "$dropped") $letters"
mkdir -p "$dropped"
cp "$files/hunt-replay-001.txt" "$dropped/"
code=0
(cd "$out/dropped" && wine "$unpacked/pcrun.exe" "$dropped/hunt-replay-001.txt" >stdout.txt \
  2>stderr.txt) || code=$?
if [ "$code" != 0 ] || ! cmp "$files/hunt-001.png" "$dropped/hunt-001.png"; then
  echo "pcrun.exe given hunt.exe's record alone: exit code $code, and no PrintScreen beside it:" >&2
  cat "$out/dropped/stderr.txt" >&2
  exit 1
fi
echo "hunt.exe in wine: the window opened and played, its pictures and files in folders named in" \
  "any alphabet, its settings in %APPDATA%\\zuvmeko; its PrintScreen equals pcrun's replay of its" \
  "F12 record, and pcrun.exe's given the record alone"

cat >"$out/aim/actions.sh" <<'ACTIONS'
sleep 1
press space
sleep 1
press 1 Return
sleep 1
press Right
sleep 1
press Escape
ACTIONS
drive aim "$out/aim"
grep -q "találatok száma:" "$out/aim/stdout.txt" || {
  echo "aim.exe in wine wrote no tally on its standard output:" >&2
  cat "$out/aim/stdout.txt" >&2
  exit 1
}
echo "aim.exe in wine: a practice played to its tally, exit code 0"

# Each program started as Explorer starts it, with no console for its messages: what it has to
# say is in a message box. double_click NAME TITLE KEYS WORDS PROGRAM.exe ARGS...: the box,
# titled TITLE, must say WORDS.
mkdir -p "$out/explorer"
double_click() {
  local name=$1 title=$2 keys=$3 words=$4
  shift 4
  wineserver -w
  timeout 150 xvfb-run -a -n $((6000 + $$ % 1000)) -s '-screen 0 1024x768x24' \
    "$HERE/started_from_explorer.sh" "$title" "$keys" "$out/explorer/$name.txt" "$@" \
    >"$out/explorer/$name.log" 2>&1 || {
    echo "$name: no message box came (code $?):" >&2
    cat "$out/explorer/$name.log" >&2
    exit 1
  }
  grep -qF -e "$words" "$out/explorer/$name.txt" || {
    echo "$name: the message box does not say \"$words\":" >&2
    cat "$out/explorer/$name.txt" >&2
    exit 1
  }
  echo "$name: a message box says \"$words\""
}
double_click "hunt.exe with a bad option" "^ZUVMEKO - hunt$" "" \
  "option --scale takes a number from 1 to 8" "$unpacked/hunt.exe" --scale 9
double_click "hunt.exe --help" "^ZUVMEKO - hunt$" "" "--dir FOLDER" "$unpacked/hunt.exe" --help
# A lone minus for aim's practice length is no number: the original's run-time error stops it.
double_click "aim.exe stopped on a run-time error" "^ZUVMEKO - aim$" "space minus Return" \
  "aim stopped on run-time error 106 (invalid numeric format)" "$unpacked/aim.exe"
# pcrun.exe so started has a console of its own, which would close before anyone read it.
double_click "pcrun.exe with nothing to do" "^pcrun$" "" \
  "a tool for the command prompt, not the game" "$unpacked/pcrun.exe"
