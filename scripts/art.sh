#!/usr/bin/env bash
# Rasterises the sprites of an assets folder, so that `lanekeep --assets DIR` draws its art: for every sprite
# of DIR/art/art.json, DIR/art/NAME.png from its SVG at the manifest's size (rsvg-convert, as the build does
# for the game's own art). Pictures newer than their SVG are kept. Usage: scripts/art.sh DIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: scripts/art.sh DIR   (DIR holds art/art.json and the SVGs it names)" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")/.." && pwd)"
manifest="$(cd "$1" && pwd)/art/art.json"
exec cmake -DMANIFEST="$manifest" -P "$here/cmake/RasteriseArt.cmake"
