#!/usr/bin/env python3
"""Writes the enemy prefabs and body controllers of types 6-10 and 13-18 from the art manifest's anchors, so the
hit centre, bar and muzzle of every prefab sit where its frames draw them. Run it after changing enemy art or the
numbers below: python3 tools/content/make_roster.py"""

import copy
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = json.load(open(os.path.join(ROOT, "assets/art/art.json")))
SPR = {e["name"]: e for e in ART["sprites"]}

# type: (tag, health, speed, coins, blow, contact size, bar width)
ROSTER = {
    6: ("", 70, 1.4, 3, 0.010, (0.55, 1.0), 0.8),
    7: ("", 320, 0.5, 8, 0.020, (0.8, 1.4), 1.1),
    8: ("", 150, 0.7, 6, 0.015, (0.7, 1.4), 0.9),
    9: ("", 600, 0.4, 15, 0.040, (1.5, 2.2), 1.5),
    10: ("", 50, 1.6, 1, 0.006, (0.45, 0.75), 0.7),
    13: ("sung", 150, 0.9, 7, 0.0, (0.6, 1.1), 0.9),
    14: ("sung", 160, 0.9, 8, 0.0, (0.6, 1.0), 0.9),
    15: ("sung", 180, 0.9, 9, 0.0, (0.6, 1.0), 0.9),
    16: ("sung", 200, 0.9, 10, 0.0, (0.65, 1.05), 0.95),
    17: ("sung", 220, 0.9, 11, 0.0, (0.6, 1.1), 0.95),
    18: ("sung", 260, 0.9, 12, 0.0, (0.7, 1.25), 1.05),
}


def load(rel):
    return json.load(open(os.path.join(ROOT, rel)))


def save(rel, data):
    with open(os.path.join(ROOT, rel), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def child(obj, name):
    return next(c for c in obj["children"] if c["name"] == name)


def comp(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def anchor(n, frame, key):
    return SPR[f"goblin{n}_{frame}"]["anchors"][key]


def rename_frames(clip, n):
    for track in clip["tracks"]:
        track["keys"] = [[t, v.replace("goblin2_", f"goblin{n}_").replace("goblin12_", f"goblin{n}_")] for t, v in track["keys"]]


def make_prefab(n):
    tag, health, speed, coins, blow, size, bar_w = ROSTER[n]
    gun = tag == "sung"
    p = load("assets/prefabs/Goblin12.json" if gun else "assets/prefabs/Goblin2.json")
    o = p["object"]
    o["name"] = f"Goblin{n}"
    if tag:
        o["tag"] = tag
    else:
        o.pop("tag", None)
    gc = comp(o, "GoblinControler")
    gc.update({"speed": speed, "CoinIndex": coins, "dameGoblin": health})
    gc.pop("MuObj", None)
    area = comp(o, "ContactArea")
    area["size"] = list(size)
    area["offset"] = [0, round(size[1] / 2 - 0.05, 3)]
    body = child(o, "Body")
    comp(body, "Sprite")["image"] = f"goblin{n}_walk_0"
    comp(body, "Animator")["controller"] = f"Goblin{n}Body"
    comp(body, "SetP")["dameAttackHouse"] = blow
    bar = child(o, "Bar")
    bar["position"] = [0, round(anchor(n, "walk_0", "bar")[1] + 0.05, 3)]
    comp(bar, "WorldCanvas")["size"] = [bar_w, round(0.14 * max(1.0, bar_w / 0.9) ** 0.5, 3)]
    cx, cy = anchor(n, "walk_0", "centre")
    child(o, "Centre")["position"] = [round(cx, 3), round(cy, 3)]
    if gun:
        mx, my = anchor(n, "attack_1", "muzzle")
        child(o, "Muzzle")["position"] = [round(mx, 3), round(my, 3)]
    elif n == 8:
        # the witch's vanish puff shows at her muzzle point: put it on her middle
        child(o, "Muzzle")["position"] = [round(cx, 3), round(cy + 0.1, 3)]
    o["children"] = [c for c in o["children"] if c["name"] != "Hat"]
    save(f"assets/prefabs/Goblin{n}.json", p)


def make_body(n):
    gun = ROSTER[n][0] == "sung"
    c = load("assets/anim/Goblin12Body.json" if gun else "assets/anim/Goblin2Body.json")
    for clip in c["clips"].values():
        rename_frames(clip, n)
    if n == 8:
        # the witch strikes the house three times, then vanishes by herself in her puff
        atk = c["clips"]["attack"]
        frames = ["goblin8_attack_0", "goblin8_attack_1", "goblin8_attack_2"]
        atk["length"] = 3.0
        atk["tracks"][0]["keys"] = [[round(i * 0.9 + j * 0.18, 2), frames[j]] for i in range(3) for j in range(3)]
        atk["events"] = []
        for i in range(3):
            atk["events"] += [{"time": round(i * 0.9 + 0.1, 2), "method": "AttackSound"}, {"time": round(i * 0.9 + 0.2, 2), "method": "Attack"}]
        atk["events"].append({"time": 2.9, "method": "ExPhuThuy"})
        next(s for s in c["states"] if s["name"] == "attack")["loop"] = False
    if n == 9:
        # the ogre swings slowly: one heavy blow every 1.2 s
        atk = c["clips"]["attack"]
        atk["length"] = 1.2
        atk["tracks"][0]["keys"] = [[0.0, "goblin9_attack_0"], [0.3, "goblin9_attack_1"], [0.6, "goblin9_attack_2"]]
        atk["events"] = [{"time": 0.2, "method": "AttackSound"}, {"time": 0.35, "method": "Attack"}]
    if n == 10:
        # the imp jabs quickly
        atk = c["clips"]["attack"]
        atk["length"] = 0.5
        atk["tracks"][0]["keys"] = [[0.0, "goblin10_attack_0"], [0.12, "goblin10_attack_1"], [0.3, "goblin10_attack_2"]]
        atk["events"] = [{"time": 0.05, "method": "AttackSound"}, {"time": 0.14, "method": "Attack"}]
    if n in (6, 10):
        walk = c["clips"]["walk"]
        walk["length"] = 0.4
        walk["tracks"][0]["keys"] = [[round(i * 0.1, 2), f"goblin{n}_walk_{i}"] for i in range(4)]
        walk["events"] = [{"time": 0.2, "method": "MoveSound"}]
    save(f"assets/anim/Goblin{n}Body.json", c)


def make_shell(n):
    c = load("assets/anim/Goblin12Shell.json")
    rename_frames(c["clips"]["fly"], n)
    save(f"assets/anim/Goblin{n}Shell.json", c)


if __name__ == "__main__":
    for n in ROSTER:
        make_prefab(n)
        make_body(n)
        if ROSTER[n][0] == "sung":
            make_shell(n)
    print(f"make_roster: wrote {len(ROSTER)} prefabs")
