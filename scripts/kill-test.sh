#!/usr/bin/env bash
# Kills a playing copy of the game with SIGKILL at random moments, KILLS times (default 200), on one data
# folder, and checks after each kill that settings.json is whole (valid JSON, nothing set aside as damaged)
# and that the coins never went down. Usage: scripts/kill-test.sh [BUILD_DIR] (default build/dev).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
kills="${KILLS:-200}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
coins=0
for ((i = 1; i <= kills; i++)); do
  "$build/app/lanekeep" --headless --autoplay --scene level2 --frames 9000 --data-dir "$data" \
    --seed "$i" >/dev/null 2>&1 &
  pid=$!
  # Anywhere from the load to the payout and after.
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -e "$data/settings.json" ]; then
    python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$data/settings.json" ||
      { echo "kill-test: settings.json torn after kill $i"; exit 1; }
    now="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("coinsum", 0))' "$data/settings.json")"
    if [ "$now" -lt "$coins" ]; then echo "kill-test: coins went down after kill $i ($coins -> $now)"; exit 1; fi
    coins="$now"
  fi
  if compgen -G "$data/settings.json.damaged*" >/dev/null; then echo "kill-test: a damaged copy after kill $i"; exit 1; fi
done
echo "kill-test: $kills kills survived; settings.json whole every time, coins $coins"
