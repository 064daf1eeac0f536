#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs each one for
# FUZZ_SECONDS seconds (default 10) on seeds from the game's real data. New inputs the fuzzer finds are kept
# under BUILD/corpus/; a crash stops the script with the input that caused it in BUILD/crashes/.
#   FUZZ_BUILD     build directory (default build/fuzz); give the long run its own, so that scripts/test.sh
#                  can build and run its short runs in build/fuzz meanwhile
#   FUZZ_PARALLEL  1 runs the four targets side by side (one core each) instead of one after the other
# The long run: FUZZ_BUILD=build/fuzz-long FUZZ_PARALLEL=1 FUZZ_SECONDS=4800 nice -n 10 scripts/fuzz.sh
# (see docs/reliability.md).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-10}"
build="${FUZZ_BUILD:-build/fuzz}"
parallel="${FUZZ_PARALLEL:-0}"
jobs="${LANEKEEP_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 8 ] && jobs=8
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLANEKEEP_FUZZ=ON \
  -DLANEKEEP_TESTS=OFF -DLANEKEEP_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_all --parallel "$jobs"
mkdir -p "$build/crashes"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run() {
  local target="$1"; shift
  mkdir -p "$build/corpus/$target"
  echo "fuzz: $target for ${seconds}s"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=262144 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 \
    "$build/corpus/$target" "$@" 2>"$build/$target.log" || {
      tail -40 "$build/$target.log"; echo "fuzz: $target found a crash ($build/crashes/)"; return 1; }
  grep -E "stat::number_of_executed_units" "$build/$target.log" | sed "s/^/fuzz: $target /"
}
targets=(
  "fuzz_scene assets/scenes assets/prefabs tests/fixtures/scenes"
  "fuzz_settings fuzz/seeds/settings"
  "fuzz_input fuzz/seeds/input"
  "fuzz_anim assets/anim tests/fixtures/anim"
)
if [ "$parallel" = 1 ]; then
  pids=()
  for entry in "${targets[@]}"; do
    # shellcheck disable=SC2086
    run $entry &
    pids+=($!)
  done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ "$failed" = 0 ] || exit 1
else
  for entry in "${targets[@]}"; do
    # shellcheck disable=SC2086
    run $entry || exit 1
  done
fi
echo "fuzz: no crash"
