#!/usr/bin/env bash
# The tuned campaign's career curve: runs `lanekeep --career` over seeds 1-10 (and the never-shopping player
# on seed 1), each from an empty data folder, one run per core given (LANEKEEP_JOBS, default 4), then writes
# docs/images/career-curve.svg and its PNG (rsvg-convert) and prints the summary table for docs/levels.md.
#
#   tools/career/curve.sh [path/to/lanekeep]       (default: build/dev/app/lanekeep)
set -euo pipefail
cd "$(dirname "$0")/../.."
binary="${1:-build/dev/app/lanekeep}"
jobs="${LANEKEEP_JOBS:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # seed policy name
  mkdir -p "$work/$3"
  "$binary" --career --seed "$1" --career-policy "assets/career/$2" --data-dir "$work/$3" \
    --career-report "$work/$3.json" > "$work/$3.txt" 2> "$work/$3.err"
}
export -f run
export binary work
{
  for seed in 1 2 3 4 5 6 7 8 9 10; do echo "$seed policy.json seed$seed"; done
  echo "1 never-shop.json never"
} | xargs -P "$jobs" -L 1 bash -c 'run "$0" "$1" "$2"'

reports=()
for seed in 1 2 3 4 5 6 7 8 9 10; do reports+=("$work/seed$seed.json"); done
python3 tools/career/curve.py docs/images/career-curve.svg "${reports[@]}" --never "$work/never.json"
rsvg-convert docs/images/career-curve.svg -o docs/images/career-curve.png
echo
echo "curve: docs/images/career-curve.svg, docs/images/career-curve.png"
