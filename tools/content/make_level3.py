#!/usr/bin/env python3
"""Writes assets/scenes/level3.json: the fire bottle's level. It shares level 2's layout (every root but its
waves, its death effects and the spawner's demonstration waves) and brings the spear runner (type 6), first
alone in an easy wave. Its first wave is the demonstration wave: a fire-bottle gift with two club goblins; the
spawner drops it once the player owns the fire bottle. Run: python3 tools/content/make_level3.py"""

import copy
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# per type: the death frame its effects show (pool 14 is shared by the elite gunners 14-17)
POOLS = list(range(1, 15)) + [18]


def effects():
    """The death-effect pools of every type and the witch's vanish pool, three effects each."""
    comp = {"type": "ExplosionEmnemy"}
    children = []
    for n in POOLS:
        comp[f"TrasExEmnemy{n}"] = f"/Effects/Pool{n}"
        entries = []
        for i in range(1, 4):
            name = f"Ex{n}_{i}"
            parts = [{"type": "SetDisEm", "ExMusic": f"/Effects/Pool{n}/{name}"}, {"type": "AudioSource", "clip": "enemy_death"}]
            if n == 14:
                parts += [{"type": "Sprite", "image": "dust_puff_0"}, {"type": "Animator", "controller": "DustPuff"}]
            else:
                parts.append({"type": "Sprite", "image": f"goblin{n}_death"})
            entries.append({"name": name, "active": False, "components": parts})
        children.append({"name": f"Pool{n}", "children": entries})
    comp["TrasExPhuThuy"] = "/Effects/PoolWitch"
    witch = [{"name": f"Witch{i}", "tag": "phuthuy", "active": False,
              "components": [{"type": "SetDisEm"}, {"type": "Sprite", "image": "witch_puff_0"}, {"type": "Animator", "controller": "WitchPuff"}]}
             for i in range(1, 4)]
    children.append({"name": "PoolWitch", "children": witch})
    return {"name": "Effects", "components": [comp], "children": children}


def gift(name, tag, position):
    """A gift wave member: the member tagged "gift" holds the gift itself (FlyGift reads its own tag)."""
    return {"name": name, "tag": "gift", "active": False, "position": position, "children": [
        {"name": "Box", "tag": tag, "components": [
            {"type": "Sprite", "image": "gift_box"},
            {"type": "ContactArea", "size": [0.9, 0.9], "offset": [0, 0.45]},
            {"type": "FlyGift"}],
         "children": [{"name": "Shine", "position": [0, 0.5], "components": [{"type": "Sprite", "image": "light_on"}]}]}]}


def members(wave, counters):
    out = []
    for t, n in wave:
        for _ in range(n):
            counters[t] = counters.get(t, 0) + 1
            prefab = "Boss11" if t == 11 else f"Goblin{t}"
            out.append({"prefab": prefab, "name": f"Goblin{t} ({counters[t]})", "position": [12, 0]})
    return out


def build(base, out, waves, demo, gift_tag):
    scene = json.load(open(os.path.join(ROOT, base)))
    objs = scene["objects"]
    counters = {}
    wave_objs = []
    for i, wave in enumerate(waves, 1):
        children = members(wave, counters)
        if i in demo:
            children.insert(0, gift("Gift", gift_tag, [2.0, 0.95, -2.6]))
        wave_objs.append({"name": f"Wave{i}", "children": children})
    for k, o in enumerate(objs):
        if o.get("name") == "Waves":
            objs[k] = {"name": "Waves", "children": wave_objs}
        elif o.get("name") == "Effects":
            objs[k] = effects()
        elif o.get("name") == "Manager":
            spawner = next(c for c in o["components"] if c["type"] == "ManagerEmnemy")
            spawner["SumDemoItem"] = [f"/Waves/Wave{i}" for i in sorted(demo)]
    with open(os.path.join(ROOT, out), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


LEVEL3 = [
    [(1, 2)],  # the demonstration wave: the fire-bottle gift and two club goblins to try it on
    [(1, 3)],
    [(6, 1)],  # the spear runner alone
    [(1, 2), (2, 2)],
    [(6, 2), (1, 2), (2, 1)],
    [(1, 3), (2, 2), (3, 1), (6, 1)],
    [(1, 3), (2, 2), (6, 2), (3, 1)],
]

if __name__ == "__main__":
    build("assets/scenes/level2.json", "assets/scenes/level3.json", LEVEL3, {1}, "giftfire")
    print("make_level3: wrote assets/scenes/level3.json")
