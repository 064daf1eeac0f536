#!/usr/bin/env bash
# Configures and builds one build tree. Usage: scripts/build.sh BUILD_DIR [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"; shift
jobs="${LANEKEEP_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B "$dir" "$@" >/dev/null
cmake --build "$dir" --parallel "$jobs"
