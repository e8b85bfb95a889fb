#!/usr/bin/env bash
# Starts a Windows program as a double-click in Explorer does, detached and without a console
# (wine's `start /unix`), types KEYS into its window one a second when any are given, then waits
# for its message box: the box's text, as wine's trace of message boxes gives it, goes to TEXT,
# a picture of the box to TEXT.png, and the box is closed with Enter. Runs on the X display of
# xvfb-run.
# Usage: started_from_explorer.sh TITLE KEYS TEXT PROGRAM.exe [ARGS...]   (TITLE: the window's
# and the box's title, as a regular expression; KEYS: xdotool's key names, blank-separated)
set -u
title=$1 keys=$2 text=$3
shift 3
trace=$text.trace
WINEDEBUG=-all,trace+msgbox wine start /unix "$@" </dev/null >/dev/null 2>"$trace"
if [ -n "$keys" ]; then
  window=$(timeout 60 xdotool search --sync --name "$title" 2>/dev/null | head -n 1)
  [ -n "$window" ] || exit 90
  timeout 5 xdotool windowfocus --sync "$window"
  for key in $keys; do
    sleep 1
    xdotool key "$key"
  done
fi
for _ in $(seq 120); do
  grep -q "trace:msgbox" "$trace" && break
  sleep 0.5
done
grep "trace:msgbox" "$trace" >"$text" || exit 91
# xdotool's search fails on a window of wine's own that goes while it looks: it looks again.
box=
for _ in 1 2 3; do
  box=$(timeout 60 xdotool search --sync --name "$title" 2>/dev/null | head -n 1)
  [ -n "$box" ] && break
done
[ -n "$box" ] || exit 92
import -window "$box" "$text.png"
xdotool windowfocus --sync "$box" key Return
wineserver -w
