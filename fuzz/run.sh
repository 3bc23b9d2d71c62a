#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/, replays each target's
# committed corpus (fuzz/corpus/<target>/), then fuzzes each target for
# FUZZ_SECONDS (25 by default), JOBS targets at once (2). New inputs go to a scratch
# folder, never into the repo;
# a failing input is kept in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-25}
CC=${FUZZ_CC:-clang-14} CXX=${FUZZ_CXX:-clang++-14} \
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVO_BUILD_FUZZ=ON \
  -DZELVO_BUILD_TESTS=OFF -DZELVO_BUILD_BENCH=OFF ${CMAKE_ARGS:-} > /dev/null
cmake --build "$BUILD_DIR" --target fuzz_targets -j"${JOBS:-2}"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$BUILD_DIR/crashes"
# One target: its corpus replayed, then fuzzed; what it printed goes to its log.
fuzz_one() {
  local target=$1 corpus=fuzz/corpus/$1/
  echo "== $target: replaying $(ls "$corpus" | wc -l) inputs, then fuzzing ${SECONDS_EACH}s"
  "$BUILD_DIR/fuzz/$target" -runs=0 "$corpus" 2>&1 | tail -n 3 || return 1
  mkdir -p "$scratch/$target"
  "$BUILD_DIR/fuzz/$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$BUILD_DIR/crashes/$target-" \
    "$scratch/$target" "$corpus" 2>&1 | grep -E "^(stat::number_of_executed_units|==)|ERROR|check failed" || true
  if ls "$BUILD_DIR/crashes/$target-"* > /dev/null 2>&1; then
    echo "$target: failing input kept in $BUILD_DIR/crashes/"; return 1
  fi
}
# As many targets at once as there are jobs (two cores: two), each for its full time;
# the first that fails ends the run once the others have finished.
status=0
running=0
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  fuzz_one "$target" > "$scratch/$target.log" 2>&1 &
  running=$((running + 1))
  if [ "$running" -ge "${JOBS:-2}" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
cat "$scratch"/*.log
[ "$status" = 0 ] || { echo "fuzzing failed"; exit 1; }
echo "fuzzing ok"
