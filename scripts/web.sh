#!/usr/bin/env bash
# Builds the game for the browser: one folder, build/web/site, with index.html, lanekeep.js, lanekeep.wasm
# and lanekeep.data (the packed assets), which any static web server serves.
#
# Usage: scripts/web.sh [--serve [PORT]]     --serve then serves the folder on http://127.0.0.1:PORT/
#                                            (default 8080) until stopped with Ctrl-C.
# Steps: the Debian packages (scripts/packages.txt for the host data, scripts/web-packages.txt for the
# compiler); the web libraries from Debian's sources, cached outside the clone (scripts/web-libs.sh); the
# npm tools of web/package-lock.json (acorn for Emscripten's -O2 optimiser); the game's data built on
# the host (art, sounds, fonts); the game compiled with Emscripten at -O2.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

serve=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=1
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi
      ;;
    *)
      echo "web: unknown argument: $1 (usage: scripts/web.sh [--serve [PORT]])" >&2
      exit 2
      ;;
  esac
  shift
done

scripts/setup.sh
scripts/setup.sh scripts/web-packages.txt
if ! command -v npm >/dev/null; then
  echo "web: error: npm is missing (it comes with Node.js)" >&2
  exit 1
fi
jobs="${LANEKEEP_JOBS:-$(nproc 2>/dev/null || echo 2)}"

echo "web: libraries"
prefix="$(scripts/web-libs.sh | tail -n 1)"

echo "web: npm tools (web/package-lock.json)"
(cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
export NODE_PATH="$root/web/node_modules"

echo "web: the game's data, built on the host"
cmake -S . -B build/web-data -DCMAKE_BUILD_TYPE=Release -DLANEKEEP_TESTS=OFF -DLANEKEEP_BENCHMARKS=OFF >/dev/null
cmake --build build/web-data --target art sounds fonts --parallel "$jobs" >/dev/null

echo "web: compiling with Emscripten"
# A new library prefix (a new cache entry) needs a fresh configure.
rm -f build/web/CMakeCache.txt
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DLANEKEEP_TESTS=OFF -DLANEKEEP_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-O2 \
  -DLANEKEEP_WEB_PREFIX="$prefix" -DLANEKEEP_WEB_DATA="$root/build/web-data/assets" >/dev/null
cmake --build build/web --target lanekeep --parallel "$jobs"

site=build/web/site
rm -rf "$site"
mkdir -p "$site"
cp web/index.html "$site/"
cp build/web/app/lanekeep.js build/web/app/lanekeep.wasm build/web/app/lanekeep.data "$site/"
size() { stat -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
echo "web: built $site: wasm $(size $site/lanekeep.wasm) B ($(gz $site/lanekeep.wasm) B gzipped)," \
  "data $(size $site/lanekeep.data) B ($(gz $site/lanekeep.data) B gzipped)," \
  "js $(size $site/lanekeep.js) B ($(gz $site/lanekeep.js) B gzipped)"

if [ "$serve" = 1 ]; then
  echo "web: serving $site on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec node web/serve.mjs "$site" "$port"
fi
