#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: a normal build, a build under
# AddressSanitizer and UndefinedBehaviorSanitizer (which also runs the monkey over every scene), the source
# format check, a short fuzz run of each loader of outside data, and the web build in a phone's browser
# (headless Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="${LANEKEEP_JOBS:-$(nproc 2>/dev/null || echo 2)}"

echo "test: checking the source format"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find platform game app tests bench tools -name '*.cpp' -o -name '*.h')
if [ ${#sources[@]} -gt 0 ]; then
  clang-format --dry-run --Werror "${sources[@]}"
fi

echo "test: normal build"
scripts/build.sh build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build/test && ctest --output-on-failure --parallel "$jobs")

echo "test: checking the game's scenes"
build/test/app/lanekeep --check-content

echo "test: sanitizer build (address, undefined behaviour)"
scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=Debug -DLANEKEEP_SANITIZE=ON -DLANEKEEP_BENCHMARKS=OFF
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure --parallel "$jobs")

echo "test: fuzzing each loader for 30 s, the four side by side (clang, address and undefined-behaviour sanitizers)"
FUZZ_SECONDS="${FUZZ_SECONDS:-30}" FUZZ_PARALLEL=1 scripts/fuzz.sh

echo "test: the web build in a phone's browser"
scripts/web.sh
node web/test.mjs

echo "test: all passed"
