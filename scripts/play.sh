#!/usr/bin/env bash
# Sets up the machine, builds the game and runs it. Extra arguments go to lanekeep.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
echo "play: building"
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANEKEEP_TESTS=OFF -DLANEKEEP_BENCHMARKS=OFF
exec build/app/lanekeep "$@"
