#!/usr/bin/env python3
"""Takes the docs' pictures of the menu, the tips screen and the level panels: each is an offscreen window run
(1280x720 unless --window says otherwise) of the real binary from a data folder seeded for the state shown,
with the taps that open the panel. Run it after a change to the menu scene, the level canvas or their art.

Usage: python3 tools/scenes/ui_pictures.py [--binary build/dev/app/lanekeep] [--only NAME ...]
                                           [--window WxH] [--out DIR] [--assets DIR]
Writes docs/images/NAME.png for every picture of PICTURES (the levels in play: tools/content/level_screenshots.py).
With --window the pictures are taken at that size (the taps follow the letterboxed field) and, unless --out
says where, written to docs/images/NAME-WxH.png: the phone shapes a look pass checks, 844x390 and 2340x1080."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Screen points of the buttons tapped, in the 1280x720 window (y down); other window sizes scale them to their
# letterboxed field (see on_screen).
TAP_START_SHOP = (280, 610)
TAP_START_PLAY = (640, 610)
TAP_SHOP_EXPLOSIVES = (800, 68)
TAP_PAUSE = (1222, 56)
TAP_PAUSE_SETTINGS = (835, 355)
TAP_END_WATCH_ADS = (690, 510)
TAP_REVIVE = (640, 510)

MENU_PLAYER = {"coinsum": 3000, "intro": 0}
LEVEL_PLAYER = {"bantay": 2}
# A level-2 win by the built-in player (seed 1, a bomb in stock) pays out at about frame 5000; the end panel's
# doubled-reward offer is tapped after it. The rewarded video pays at once (no countdown) so the card shows.
WIN_PLAYER = {"coinsum": 3100, "openlevel": 1, "boom": 1, "countboom": 3, "bantay": 2}
WIN_OPTIONS = ["--seed", "1", "--ad-load-delay", "0", "--ad-reward-countdown", "0"]
# Level 2 left alone: the house falls at about 49 s (frame 2946), the revive offer counts down 4 s, then the
# end panel comes at 54.2 s (frame 3252). With 2000 coins the offer can be paid; with none a tap on it shows
# R.I.P. 1.1 s later.
REVIVE_PLAYER = {"bantay": 2, "coinsum": 2000}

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
    "end-panel-reward": ("level2", WIN_PLAYER, 5500, [(5400, TAP_END_WATCH_ADS)], WIN_OPTIONS, 5300),
    "end-panel-win": ("level2", WIN_PLAYER, 5400, [], WIN_OPTIONS, 5300),
    "end-panel-lose": ("level2", LEVEL_PLAYER, 3340, [], [], 0),
    # The built-in player holds out for 20 s and then lets go: a lose with coins earned (the house falls at
    # 62.5 s, the end panel comes at 67.6 s, frame 4058) offers to double them.
    "end-panel-lose-coins": ("level2", LEVEL_PLAYER, 4140, [], [], 1200),
    "revive-panel": ("level2", REVIVE_PLAYER, 3010, [], [], 0),
    "rip-panel": ("level2", LEVEL_PLAYER, 3120, [(3000, TAP_REVIVE)], [], 0),
    # The last level left alone for 25 s: its first waves crowd the lanes, every goblin with its coin tag.
    "enemy-coin-tags": ("level30", LEVEL_PLAYER, 1500, [], [], 0),
}


def on_screen(point, window):
    """A tap point of the 1280x720 window moved to the same spot of the field in `window`. Replayed points are
    play-field pixels (the largest 16:9 box in the window; the bars beside or above it are not counted)."""
    width, height = window
    scale = min(width / 1280, height / 720)
    return round(point[0] * scale), round(point[1] * scale)


def tap_lines(taps, window):
    lines = []
    for frame, point in taps:
        x, y = on_screen(point, window)
        lines += [f"{frame} down {x} {y}", f"{frame + 1} up {x} {y}"]
    return lines


def shoot(binary, out, window, assets, name, scene, settings, frames, taps, extra, recorded):
    work = tempfile.mkdtemp(prefix=f"lanekeep-ui-{name}-")
    if assets:
        extra = extra + ["--assets", assets]
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump(settings, f)
        lines = []
        if recorded:
            # The built-in player's own taps up to `recorded`, replayed, then the picture's taps on top. It plays
            # in a window of the picture's size, so its taps are points of that field and the replay plays out
            # as the recording did (taps moved from another size land a little off, and the level goes another way).
            record = os.path.join(work, "played.txt")
            play_data = os.path.join(work, "play")
            shutil.copytree(data, play_data)
            where = ["--headless"] if window == (1280, 720) else \
                ["--window", f"{window[0]}x{window[1]}", "--screenshot", os.path.join(work, "played.png")]
            subprocess.run([binary, "--scene", scene, "--autoplay", "--frames", str(recorded), "--record", record,
                            "--data-dir", play_data] + where + extra, check=True, stdout=subprocess.DEVNULL)
            with open(record) as f:
                lines = [line.rstrip("\n") for line in f]
        lines += tap_lines(taps, window)
        command = [binary, "--scene", scene, "--window", f"{window[0]}x{window[1]}", "--frames", str(frames),
                   "--data-dir", data, "--screenshot", out] + extra
        if lines:
            script = os.path.join(work, "input.txt")
            with open(script, "w") as f:
                f.write("\n".join(lines) + "\n")
            command += ["--input", script]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        print(f"ui_pictures: {os.path.relpath(out, ROOT)}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/dev/app/lanekeep"))
    ap.add_argument("--only", nargs="*", choices=sorted(PICTURES), help="take only these pictures")
    ap.add_argument("--window", default="1280x720", help="window size WxH (default: 1280x720)")
    ap.add_argument("--out", help="folder of the pictures (default: docs/images)")
    ap.add_argument("--assets", help="the game's data folder to run (default: the binary's own), e.g. an older "
                    "checkout's assets/ for before-and-after pictures")
    args = ap.parse_args()
    try:
        window = tuple(int(v) for v in args.window.lower().split("x"))
        if len(window) != 2 or min(window) <= 0:
            raise ValueError
    except ValueError:
        ap.error(f"--window: {args.window!r} is not WxH")
    out = args.out or os.path.join(ROOT, "docs", "images")
    os.makedirs(out, exist_ok=True)
    suffix = "" if window == (1280, 720) else f"-{window[0]}x{window[1]}"
    for name in args.only or PICTURES:
        shoot(args.binary, os.path.join(out, f"{name}{suffix}.png"), window, args.assets, name, *PICTURES[name])
    return 0


if __name__ == "__main__":
    sys.exit(main())
