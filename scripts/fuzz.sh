#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs each one for
# FUZZ_SECONDS seconds (default 10) on seeds from the game's real data. New inputs the fuzzer finds are kept
# under build/fuzz/corpus/; a crash stops the script with the input that caused it in build/fuzz/crashes/.
# The long run: FUZZ_SECONDS=3600 scripts/fuzz.sh (see docs/reliability.md).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-10}"
jobs="${LANEKEEP_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 8 ] && jobs=8
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLANEKEEP_FUZZ=ON \
  -DLANEKEEP_TESTS=OFF -DLANEKEEP_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_all --parallel "$jobs"
mkdir -p build/fuzz/crashes
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run() {
  local target="$1"; shift
  mkdir -p "build/fuzz/corpus/$target"
  echo "fuzz: $target for ${seconds}s"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=262144 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/crashes/$target-" -print_final_stats=1 \
    "build/fuzz/corpus/$target" "$@" 2>"build/fuzz/$target.log" || {
      tail -40 "build/fuzz/$target.log"; echo "fuzz: $target found a crash (build/fuzz/crashes/)"; exit 1; }
  grep -E "stat::number_of_executed_units" "build/fuzz/$target.log" | sed "s/^/fuzz: $target /"
}
run fuzz_scene assets/scenes assets/prefabs tests/fixtures/scenes
run fuzz_settings fuzz/seeds/settings
run fuzz_input fuzz/seeds/input
run fuzz_anim assets/anim tests/fixtures/anim
echo "fuzz: no crash"
