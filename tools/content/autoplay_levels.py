#!/usr/bin/env python3
"""Plays levels with the built-in player, from a data folder prepared as the player of
tools/content/player-by-level.json holds it on reaching each level, and prints per level and seed: won or
lost, the time of the end, the house left, the revives bought and the coins earned.

Usage: python3 tools/content/autoplay_levels.py [LEVELS] [--seeds 1-5] [--own-demo-items] [--jobs 4]
                                               [--binary build/dev/app/lanekeep] [--json FILE]
LEVELS: "6-9", "6 7 13", or nothing for 1-30. --own-demo-items: a profile that also owns the item a level's
demonstration wave gives (the wave is then dropped), for players that cannot shoot gifts yet."""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROFILE = os.path.join(ROOT, "tools/content/player-by-level.json")
# the item each demonstration level gives, by its stored keys (owned, stock) and what a gift brings
DEMO_ITEMS = {1: ("boom", "countboom", 3), 3: ("fire", "countfire", 3), 6: ("gun2", "countgun2", 32),
              7: ("tulanh", "counttulanh", 3), 13: ("gun3", "countgun3", 28)}
FRAMES = 60 * 60 * 5  # five minutes of play at 60 frames a second: longer than any level should last
END = re.compile(r"^\[t=([0-9.]+)\] (?:call ManagerScore\.WinGame on|anim state lost on /Canvas$)")
OFFER = re.compile(r"^\[t=[0-9.]+\] anim state offer on /Canvas$")


def numbers(text):
    out = []
    for part in text.replace(",", " ").split():
        if "-" in part:
            a, b = part.split("-")
            out += range(int(a), int(b) + 1)
        else:
            out.append(int(part))
    return out


def profile(level, own_demo_items):
    entries = {int(k): v for k, v in json.load(open(PROFILE))["levels"].items()}
    settings = {}
    for n in sorted(entries):
        if n <= level:
            settings.update(entries[n])
    if own_demo_items and level in DEMO_ITEMS:
        owned, stock, gift = DEMO_ITEMS[level]
        settings[owned] = 1
        settings[stock] = max(settings.get(stock, 0), gift)
    return settings


def find(dump, path):
    for scene in dump["scenes"]:
        if scene["name"] != dump["activeScene"]:
            continue
        for o in scene["objects"]:
            if o["path"] == path:
                return o
    return None


def component(obj, kind):
    return next((c for c in obj["components"] if c["type"] == kind), None) if obj else None


def play(binary, level, seed, own_demo_items):
    work = tempfile.mkdtemp(prefix=f"lanekeep-tune-{level}-{seed}-")
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        start = profile(level, own_demo_items)
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump(start, f, indent=2, sort_keys=True)
        dump_file = os.path.join(work, "dump.json")
        run = subprocess.run([binary, "--headless", "--autoplay", "--scene", f"level{level}", "--seed", str(seed),
                              "--frames", str(FRAMES), "--data-dir", data, "--print-settings", "--dump", dump_file,
                              "--trace"], capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            return {"level": level, "seed": seed, "error": run.stderr.strip()[-400:]}
        end, offers = None, 0
        for line in run.stdout.splitlines():
            if OFFER.match(line):
                offers += 1
            elif end is None and (m := END.match(line)):
                end = float(m.group(1))
        dump = json.load(open(dump_file))
        manager = find(dump, "/Manager")
        score = component(manager, "ManagerScore")
        fill = component(find(dump, "/Canvas/HouseBar/Fill"), "UiImage")
        won = bool(score and score.get("iswin"))
        return {"level": level, "seed": seed, "won": won, "time": end, "house": fill.get("fillAmount") if fill else None,
                "revives": max(0, offers - (0 if won else 1)), "earned": score.get("scoreTarget") if score else None}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def play_all(binary, levels, seeds, own_demo_items, jobs=4):
    """Every level over every seed, at most four runs at once (the machine is shared)."""
    runs = [(lv, s) for lv in levels for s in seeds]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, min(jobs, 4))) as pool:
        return list(pool.map(lambda j: play(binary, j[0], j[1], own_demo_items), runs))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("levels", nargs="*", help='e.g. "6-9" or "6 7 13"; default 1-30')
    ap.add_argument("--seeds", default="1-5")
    ap.add_argument("--own-demo-items", action="store_true")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/dev/app/lanekeep"))
    ap.add_argument("--json", help="also write the results to this file")
    args = ap.parse_args()
    levels = numbers(" ".join(args.levels)) if args.levels else list(range(1, 31))
    seeds = numbers(args.seeds)
    results = play_all(args.binary, levels, seeds, args.own_demo_items, args.jobs)
    print(f"{'level':>5} {'seed':>4} {'result':>6} {'time s':>7} {'house':>6} {'revives':>7} {'coins':>5}")
    for r in results:
        if "error" in r:
            print(f"{r['level']:>5} {r['seed']:>4}  error: {r['error']}")
            continue
        t = f"{r['time']:.1f}" if r["time"] is not None else "-"
        h = f"{r['house']:.2f}" if r["house"] is not None else "-"
        print(f"{r['level']:>5} {r['seed']:>4} {'won' if r['won'] else 'LOST':>6} {t:>7} {h:>6} {r['revives']:>7} {r['earned']:>5}")
    print("\nper level (seeds " + args.seeds + "): won, mean time, mean house, lowest house, most revives")
    for lv in levels:
        rs = [r for r in results if r["level"] == lv and "error" not in r]
        if not rs:
            continue
        times = [r["time"] for r in rs if r["time"] is not None]
        houses = [r["house"] for r in rs if r["house"] is not None]
        print(f"  level{lv:<3} {sum(r['won'] for r in rs)}/{len(rs)}  {sum(times) / max(1, len(times)):6.1f} s"
              f"  house {sum(houses) / max(1, len(houses)):.2f} (min {min(houses, default=0):.2f})"
              f"  revives <= {max(r['revives'] for r in rs)}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    return 0 if all(r.get("won") for r in results) else 1


if __name__ == "__main__":
    sys.exit(main())
