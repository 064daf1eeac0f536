#!/usr/bin/env python3
"""Writes assets/scenes/level1.json: the tutorial. It shares level 2's layout (every root but its waves, its
death effects and the spawner's tutorial fields) and holds only club goblins (type 1). No wave comes at
start: three target boards stand on lanes 2, 3 and 4, the arrow hint points down at the first and the tap hint's
hand taps it; the arrow goes at the first hit, the hand at the third, which sends the first wave. That wave is
the demonstration wave: the bomb's gift with two club goblins to try it on; the spawner drops it once the
player owns the bomb ("boom" 1). Run: python3 tools/content/make_level1.py"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level3 import ROOT, effects, gift, members  # noqa: E402

# The intro targets: (lane, x). Lane y and depth as the lane targets have them; nearer lanes first.
LANE_Y = {1: 1.6, 2: 0.35, 3: -0.9, 4: -2.15, 5: -3.4}
INTRO = [(2, 2.0), (3, 4.2), (4, 6.4)]
# The target board's bullseye above its feet (the sprite's pivot), in world units.
BULLSEYE = 0.92

LEVEL1 = [
    [(1, 2)],  # the demonstration wave: the bomb's gift and two club goblins to try it on
    [(1, 3)],
    [(1, 3)],
    [(1, 4)],
    [(1, 5)],
]


def intro_targets():
    targets = []
    for i, (lane, x) in enumerate(INTRO, 1):
        targets.append({"name": f"Intro{i}", "position": [x, LANE_Y[lane], -(lane + 0.2)], "components": [
            {"type": "Sprite", "image": "target_board"},
            {"type": "ContactArea", "size": [1.1, 1.1], "offset": [0, BULLSEYE], "isTrigger": True},
            {"type": "IntroLv1"}]})
    return {"name": "Intro", "children": targets}


def hints():
    """Both hints at the first target, in front of the lanes; the spawner shows them at start."""
    lane, x = INTRO[0]
    bullseye = LANE_Y[lane] + BULLSEYE
    return {"name": "Hints", "position": [0, 0, -7.2], "children": [
        {"name": "Arrow", "active": False, "position": [x, bullseye + 0.95, 0],
         "components": [{"type": "Sprite", "image": "hint_arrow", "order": 5}]},
        {"name": "Tap", "active": False, "position": [x, bullseye, 0],
         "components": [{"type": "Sprite", "image": "hint_tap", "order": 6}]}]}


def build():
    scene = json.load(open(os.path.join(ROOT, "assets/scenes/level2.json")))
    objs = scene["objects"]
    counters = {}
    wave_objs = []
    for i, wave in enumerate(LEVEL1, 1):
        children = members(wave, counters)
        if i == 1:
            children.insert(0, gift("Gift", "giftboom", [2.0, 0.95, -2.6]))
        wave_objs.append({"name": f"Wave{i}", "children": children})
    out = []
    for o in objs:
        name = o.get("name")
        if name == "Waves":
            o = {"name": "Waves", "children": wave_objs}
        elif name == "Effects":
            o = effects()
        elif name == "Manager":
            spawner = next(c for c in o["components"] if c["type"] == "ManagerEmnemy")
            spawner["SumDemoItem"] = ["/Waves/Wave1"]
            spawner["countObj"] = len(INTRO)
            spawner["Iglv1Tap"] = "/Hints/Tap"
            spawner["Iglv1Arrow"] = "/Hints/Arrow"
        out.append(o)
        # the tutorial's roots stand with the lanes they sit on
        if name == "Lanes":
            out += [intro_targets(), hints()]
    scene["objects"] = out
    with open(os.path.join(ROOT, "assets/scenes/level1.json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    build()
    print("make_level1: wrote assets/scenes/level1.json")
