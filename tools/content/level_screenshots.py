#!/usr/bin/env python3
"""Takes the docs' pictures of levels in play: each level is played by the built-in player from the profile of
tools/content/player-by-level.json and shot at a frame mid-wave, in a 1280x720 offscreen window.

Usage: python3 tools/content/level_screenshots.py [--binary build/dev/app/lanekeep]
Writes docs/images/levelN-midwave.png for the levels of SHOTS."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import autoplay_levels  # noqa: E402

ROOT = autoplay_levels.ROOT
# level: (seed, frame): a frame where a wave is on the field, with what the level brings in sight
SHOTS = {
    6: (1, 5100),    # the armoured goblin among club goblins and spear runners, the Uzi held
    13: (2, 3000),   # the elite gunners in their rows with the goblins walking past
    18: (1, 3300),   # the king walking in at 55 s among the wave
    23: (1, 2700),   # the UFO level after the arrival, shotgun work
    30: (1, 3600),   # the last level's crowds and gunners
}


def shoot(binary, level, seed, frame):
    work = tempfile.mkdtemp(prefix=f"lanekeep-shot-{level}-")
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump(autoplay_levels.profile(level, False), f)
        out = os.path.join(ROOT, f"docs/images/level{level}-midwave.png")
        subprocess.run([binary, "--scene", f"level{level}", "--autoplay", "--seed", str(seed), "--window", "1280x720",
                        "--frames", str(frame), "--screenshot", out, "--data-dir", data], check=True,
                       stdout=subprocess.DEVNULL)
        print(f"level_screenshots: {os.path.relpath(out, ROOT)} (seed {seed}, frame {frame})")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/dev/app/lanekeep"))
    args = ap.parse_args()
    for level, (seed, frame) in SHOTS.items():
        shoot(args.binary, level, seed, frame)
    return 0


if __name__ == "__main__":
    sys.exit(main())
