#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/, apart from the normal build) and runs
# each for SECONDS seconds (at least 600), two at a time, at low priority. Inputs that make a
# target fail are written to build-fuzz/crashes/<target>/: copy them into tests/data/fuzz/<folder>/
# (jet, dbf, textexchange), where the tests replay them, once the reader is mended.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-600}
if [ "$secs" -lt 600 ]; then secs=600; fi
command -v clang++ >/dev/null || { echo "clang is needed (Debian package clang)"; exit 1; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLIDRANO_FUZZ=ON -DLIDRANO_TESTS=OFF -DLIDRANO_SANITIZE=ON >/dev/null
nice cmake --build build-fuzz -j3 --target jetfile_fuzz dbf_fuzz textexchange_fuzz

run() {
  local target=$1 folder=$2; shift 2
  local corpus=build-fuzz/corpus/$target crashes=build-fuzz/crashes/$target
  mkdir -p "$corpus" "$crashes"
  cp -n tests/data/fuzz/"$folder"/* "$corpus"/ 2>/dev/null || true
  for seed in "$@"; do cp -n "$seed" "$corpus"/ 2>/dev/null || true; done
  local start=$SECONDS
  # One worker each, going on past a failing input so that the run keeps its whole time.
  nice build-fuzz/fuzz/"$target" -max_total_time="$secs" -rss_limit_mb=2048 -timeout=20 \
    -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
    -artifact_prefix="$crashes"/ "$corpus" >build-fuzz/"$target".log 2>&1 || true
  echo "$target: ran $((SECONDS - start)) s, $(ls "$crashes" | wc -l) failing input(s) in $crashes"
}
run jetfile_fuzz jet tests/data/jet/DateTestDatabase.mdb &
run dbf_fuzz dbf &
wait
run textexchange_fuzz textexchange
