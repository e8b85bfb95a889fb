#!/usr/bin/env bash
# ./play, ./play web and ./test on a machine where nothing is installed, with dpkg-query, apt-get,
# id and cmake stood in for by stubs that log what they are asked: each door installs what it
# needs and nothing of the others', a held package lock is waited for and said once, a user who is
# not root is told what to install, and a failed build shows its log's end, and its output only there.
# Usage: setup_test.sh SOURCE_DIR
set -euo pipefail
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A copy of the scripts, so that nothing is written into the source tree.
root=$tmp/root
mkdir -p "$root/tools/windows"
cp "$source/play" "$source/test" "$root/"
cp "$source/tools/setup.sh" "$root/tools/"
cp "$source/tools/windows/setup.sh" "$root/tools/windows/"

stubs=$tmp/stubs
mkdir -p "$stubs"
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
# Fails with dpkg's lock message while $STUB_DIR/locks holds a count above 0.
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$STUB_DIR/apt.log"
locks=$(cat "$STUB_DIR/locks" 2>/dev/null || echo 0)
if [ "$locks" -gt 0 ]; then
  echo $((locks - 1)) >"$STUB_DIR/locks"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
STUB
cat >"$stubs/id" <<'STUB'
#!/bin/sh
echo "${STUB_UID:-0}"
STUB
cat >"$stubs/cmake" <<'STUB'
#!/bin/sh
echo "[ 50%] Building CXX object hunt/menu.cpp.o"
echo "hunt/menu.cpp:12:3: error: the stub's failure"
exit 3
STUB
cat >"$stubs/clang-format-14" <<'STUB'
#!/bin/sh
exit 0
STUB
chmod +x "$stubs"/*

# Runs a door's command in the copy; its output is in $tmp/out.txt, apt-get's calls in apt.log.
run() {
  rm -f "$stubs/apt.log" "$stubs/locks"
  [ -n "${LOCKS:-}" ] && echo "$LOCKS" >"$stubs/locks"
  (cd "$root" && STUB_DIR=$stubs PATH=$stubs:$PATH "$@" >"$tmp/out.txt" 2>&1) && return 1
  return 0
}
installed() { grep -w 'install' "$stubs/apt.log" 2>/dev/null || true; }

# A door's command | the packages it must install | those of the other doors it must not.
while IFS='|' read -r command must must_not; do
  # shellcheck disable=SC2086
  run $command || fail "$command succeeded with a failing build"
  asked=$(installed)
  for p in $must; do
    grep -qw -- "$p" <<<"$asked" || fail "$command does not install $p: $asked"
  done
  for p in $must_not; do
    grep -qw -- "$p" <<<"$asked" && fail "$command installs $p: $asked"
  done
  grep -qF "error: the stub's failure" "$tmp/out.txt" ||
    fail "$command hides the build's error: $(cat "$tmp/out.txt")"
  [ "$(grep -cF "[ 50%]" "$tmp/out.txt")" = 1 ] ||
    fail "$command shows the build's output besides its log: $(cat "$tmp/out.txt")"
done <<'TABLE'
./play | cmake g++ make zlib1g-dev libsdl2-dev console-setup-linux | chromium firefox-esr emscripten clang lintian ffmpeg libavcodec-dev libgif-dev libgtest-dev xvfb node-acorn pkg-config
./play aim --mute | libsdl2-dev | chromium emscripten lintian
./play web | emscripten node-acorn libsdl2-dev | chromium firefox-esr lintian ffmpeg libavcodec-dev libgtest-dev
./test | cmake libsdl2-dev emscripten chromium firefox-esr lintian libavcodec-dev libgtest-dev clang-format-14 |
TABLE

# A held lock: waited for, said once, then the install goes on.
LOCKS=3 run ./play
[ "$(grep -c 'holds the package lock' "$tmp/out.txt")" = 1 ] ||
  fail "a held lock is not said once: $(cat "$tmp/out.txt")"
[ "$(installed | wc -l)" -ge 4 ] || fail "the install was not tried again: $(cat "$stubs/apt.log")"

# Not root: told what to install, and nothing is tried.
STUB_UID=1000 run ./play
grep -q "sudo apt-get install cmake" "$tmp/out.txt" || fail "no install line: $(cat "$tmp/out.txt")"
[ ! -e "$stubs/apt.log" ] || fail "apt-get was run by a user: $(cat "$stubs/apt.log")"
echo PASS
