#!/usr/bin/env python3
"""Takes the docs' pictures of the menu, the tips screen and the level panels: each is a 1280x720 offscreen
window run of the real binary from a data folder seeded for the state shown, with the taps that open the
panel. Run it after a change to the menu scene, the level canvas or their art.

Usage: python3 tools/scenes/ui_pictures.py [--binary build/dev/app/lanekeep] [--only NAME ...]
Writes docs/images/NAME.png for every picture of PICTURES (the levels in play: tools/content/level_screenshots.py)."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Screen points of the buttons tapped, in the 1280x720 window (y down).
TAP_START_SHOP = (280, 610)
TAP_START_PLAY = (640, 610)
TAP_SHOP_EXPLOSIVES = (800, 68)
TAP_PAUSE = (1222, 56)
TAP_PAUSE_SETTINGS = (835, 355)
TAP_END_WATCH_ADS = (690, 510)

MENU_PLAYER = {"coinsum": 3000, "intro": 0}
LEVEL_PLAYER = {"bantay": 2}
# A level-2 win by the built-in player (seed 1, a bomb in stock) pays out at about frame 5000; the end panel's
# doubled-reward offer is tapped after it. The rewarded video pays at once (no countdown) so the card shows.
WIN_PLAYER = {"coinsum": 3100, "openlevel": 1, "boom": 1, "countboom": 3, "bantay": 2}

# name: (scene, settings, frames, taps as (frame, point), extra options, autoplay frames recorded first)
PICTURES = {
    "menu_start": ("StartGame", MENU_PLAYER, 60, [], [], 0),
    "menu_map": ("StartGame", {"coinsum": 3000, "openlevel": 3, "intro": 1}, 90, [(10, TAP_START_PLAY)], [], 0),
    "menu_shop_weapons": ("StartGame", {"coinsum": 1500, "openlevel": 3, "intro": 1, "uziunlock": 1, "gun2": 1},
                          60, [(10, TAP_START_SHOP)], [], 0),
    "menu_shop_explosives": ("StartGame", {"coinsum": 3000, "openlevel": 3, "intro": 1}, 60,
                             [(10, TAP_START_SHOP), (30, TAP_SHOP_EXPLOSIVES)], [], 0),
    "loading-tips": ("Loading", {}, 20, [], [], 0),
    "pause-panel": ("level2", LEVEL_PLAYER, 60, [(30, TAP_PAUSE)], [], 0),
    "settings-panel": ("level2", dict(LEVEL_PLAYER, soundsetting=1), 90, [(30, TAP_PAUSE), (60, TAP_PAUSE_SETTINGS)],
                       [], 0),
    "end-panel-reward": ("level2", WIN_PLAYER, 5500, [(5400, TAP_END_WATCH_ADS)],
                         ["--seed", "1", "--ad-load-delay", "0", "--ad-reward-countdown", "0"], 5300),
}


def tap_lines(taps):
    lines = []
    for frame, (x, y) in taps:
        lines += [f"{frame} down {x} {y}", f"{frame + 1} up {x} {y}"]
    return lines


def shoot(binary, name, scene, settings, frames, taps, extra, recorded):
    work = tempfile.mkdtemp(prefix=f"lanekeep-ui-{name}-")
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump(settings, f)
        lines = []
        if recorded:
            # The built-in player's own taps up to `recorded`, replayed, then the picture's taps on top.
            record = os.path.join(work, "played.txt")
            play_data = os.path.join(work, "play")
            shutil.copytree(data, play_data)
            subprocess.run([binary, "--headless", "--scene", scene, "--autoplay", "--frames", str(recorded), "--record",
                            record, "--data-dir", play_data] + extra, check=True, stdout=subprocess.DEVNULL)
            with open(record) as f:
                lines = [line.rstrip("\n") for line in f]
        lines += tap_lines(taps)
        command = [binary, "--scene", scene, "--window", "1280x720", "--frames", str(frames), "--data-dir", data,
                   "--screenshot", os.path.join(ROOT, "docs", "images", f"{name}.png")] + extra
        if lines:
            script = os.path.join(work, "input.txt")
            with open(script, "w") as f:
                f.write("\n".join(lines) + "\n")
            command += ["--input", script]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        print(f"ui_pictures: docs/images/{name}.png")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/dev/app/lanekeep"))
    ap.add_argument("--only", nargs="*", choices=sorted(PICTURES), help="take only these pictures")
    args = ap.parse_args()
    for name in args.only or PICTURES:
        shoot(args.binary, name, *PICTURES[name])
    return 0


if __name__ == "__main__":
    sys.exit(main())
