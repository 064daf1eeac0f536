#!/usr/bin/env python3
"""Applies the level layout rules that every level shares to a level scene, in place:
- the Uzi and M16 pools hold as many bullets, flashes and blasts as can be in use at once (a held Uzi fires every
  0.1 s and a bullet crosses the field in up to 0.85 s; the M16 every 0.15 s), each bullet with its own target;
- the spawn points stand wholly outside the right edge of the view (the view ends at x 8.89; the widest enemy,
  the king, with its bar and coin number reaches 1.45 to the right of its position), so that no enemy pops up
  cut in half at the edge: each walks in; the points of a lane stand 1.2 apart and adjacent lanes are staggered
  by half of that, so members spawned together do not overlap, nor do their bars.
Usage: python3 tools/content/layout_fixes.py assets/scenes/level2.json ..."""

import copy
import json
import sys

UZI_POOL = 12  # ceil(0.85 s / 0.1 s) + 2 spare
M16_POOL = 8  # ceil(0.85 s / 0.15 s) + 2 spare
LANE_Y = [1.6, 0.35, -0.9, -2.15, -3.4]
COLUMNS = [10.4, 11.6, 12.8]  # lanes 1, 3, 5; lanes 2 and 4 stand half a step further right
STAGGER = -0.6


def root(scene, name):
    return next(o for o in scene["objects"] if o.get("name") == name)


def child(obj, name):
    return next(c for c in obj["children"] if c["name"] == name)


def size_pool(pools, targets, name, count):
    pool = child(pools, name)
    first = pool["children"][0]
    prefix = first["name"][:-1]
    entries = []
    for i in range(count):
        e = copy.deepcopy(first)
        e["name"] = f"{prefix}{i}"
        for c in e["components"]:
            if c["type"] == "Bullet":
                c["target"] = f"/BulletTargets/{e['name']}"
        entries.append(e)
    pool["children"] = entries
    if name.startswith("Bullets"):
        keep = [t for t in targets["children"] if not t["name"].startswith(prefix) or len(t["name"]) != len(prefix) + 1]
        keep = [t for t in targets["children"] if not (t["name"].startswith(prefix) and t["name"][len(prefix):].isdigit())]
        targets["children"] = keep + [{"name": e["name"]} for e in entries]


def fix(path):
    scene = json.load(open(path))
    pools, targets = root(scene, "Pools"), root(scene, "BulletTargets")
    for name, n in (("Bullets2", UZI_POOL), ("Flashes2", UZI_POOL), ("Blasts2", UZI_POOL),
                    ("Bullets3", M16_POOL), ("Flashes3", M16_POOL), ("Blasts3", M16_POOL)):
        size_pool(pools, targets, name, n)
    # the shotgun's own bullet targets stay first
    targets["children"].sort(key=lambda t: (len(t["name"]) > 8, t["name"][:8], int(t["name"][7:]) if t["name"][7:].isdigit() else 0))
    lanes = root(scene, "Lanes")
    for p in lanes["children"]:
        if p["name"].startswith("P"):
            lane, point = int(p["name"][1]), int(p["name"][2])
            x = COLUMNS[point - 1] - (STAGGER if lane % 2 == 0 else 0.0)
            p["position"] = [x, LANE_Y[lane - 1], -(lane + 0.2)]
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    for p in sys.argv[1:]:
        fix(p)
