#!/usr/bin/env bash
# A long fuzzing campaign: every fuzz target (or the ones named), one after another, on CORES cores
# up to INPUTS inputs each, with libFuzzer's fork mode (the workers share one corpus; a fault is
# kept and the campaign goes on). Each target starts from its seeds in fuzz/corpus/ and keeps its
# corpus, log and fault inputs in build-fuzz/campaign/TARGET/, so that a second campaign goes on
# from where the first stopped. Prints a line a target: the inputs run, the time and the faults.
# Usage: bench/fuzz_campaign.sh [-j CORES] [-n INPUTS] [TARGET...]
#   CORES defaults to all of them, INPUTS to 10000000; TARGET is a name such as number_reader.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)

cores=$(nproc)
inputs=10000000
while getopts "j:n:h" opt; do
  case $opt in
    j) cores=$OPTARG ;;
    n) inputs=$OPTARG ;;
    *) sed -n '2,9s/^# \{0,1\}//p' "$0" && exit 2 ;;
  esac
done
shift $((OPTIND - 1))

BUILD="$ROOT/build-fuzz"
CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DFUZZ=ON -DSANITIZE=ON -DWITH_WINDOW=OFF \
  -DWITH_TESTS=OFF -DWITH_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$cores" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$ROOT"/fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

printf '%-16s %12s %8s %10s  %s\n' target inputs seconds inputs/s "faults (oom/timeout/crash)"
status=0
for name in "${targets[@]}"; do
  binary="$BUILD/fuzz/fuzz_$name"
  [ -x "$binary" ] || { echo "no fuzz target $name" >&2; exit 2; }
  out="$BUILD/campaign/$name"
  mkdir -p "$out/corpus"
  [ -d "$ROOT/fuzz/corpus/$name" ] && cp -n "$ROOT/fuzz/corpus/$name"/* "$out/corpus/"
  dict=()
  [ -f "$ROOT/fuzz/$name.dict" ] && dict=(-dict="$ROOT/fuzz/$name.dict")
  start=$(date +%s)
  "$binary" -fork="$cores" -runs="$inputs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$out/" "${dict[@]}" "$out/corpus" \
    >"$out/log" 2>&1 || status=1
  seconds=$(($(date +%s) - start))
  runs=$(sed -n 's/^INFO: fuzzed for \([0-9]*\) iterations.*/\1/p' "$out/log" | tail -n 1)
  faults=$(sed -n 's/.*oom\/timeout\/crash: \([0-9\/]*\).*/\1/p' "$out/log" | tail -n 1)
  printf '%-16s %12s %8s %10s  %s\n' "$name" "${runs:-?}" "$seconds" \
    "$(( ${runs:-0} / (seconds > 0 ? seconds : 1) ))" "${faults:-?}"
  for artifact in "$out"/crash-* "$out"/timeout-* "$out"/oom-*; do
    [ -e "$artifact" ] && echo "  fault input: $artifact" && status=1
  done
done
exit $status
