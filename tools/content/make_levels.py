#!/usr/bin/env python3
"""Writes the campaign's level scenes from the designer's table, tools/content/campaign.json.

Each level of the table names the hand-kept level whose layout it shares ("base": level 2's ten spawn points
and plain roots, or level 4's fifteen spawn points, gun rows and boss slot) and says what is its own:

- "waves": the waves in order, each a list of [type, count] pairs (type numbers as in docs/levels.md);
  members spawn together, so a wave holds at most as many enemies as the base has spawn points;
- "demo": {"waves": [1], "gift": "giftgun2"}: the demonstration waves (their numbers, counted from 1) and the
  kind of the gift that stands in each; the spawner drops them once the player owns the kind;
- "ufo": true for a UFO level: the arrival UFO takes the stock, and its flight sends the first wave;
- "boss": true: the king enters 40 s in (on level 18 the level is won only once he dies);
- "king": {"health": 1600, "speed": 0.4, "blow": 0.06}: the king's own numbers on this level (any of the
  three; the rest are the Boss11 prefab's), for a boss level only;
- "shellSpeed": 9: how fast the gun enemies' shells fly on this level (units a second; the pool's is 6).
  Only one shell flies at a time, so a faster shell lets the gunners fire more often: steady damage that
  grows with it, for a level with gun enemies only;
- "gunnerHealth": 1.5: the gun enemies of this level (types 12-18) have this many times their prefab's
  health (1 to 3): veterans that stand longer in their rows and so fire more shells;
- "tutorial": true for level 1: the intro targets and the hints, no wave until the third hit;
- "why": {"3": "the imp alone"}: the designer's reasons, by wave number; only the docs read them.

Everything else (effects pools for every type, the gift member, the members' names, the carriers, the shell
look of the level's newest gunner) comes from the pieces below, so a new level is one entry in the table.

Run: python3 tools/content/make_levels.py            (every level of the table)
     python3 tools/content/make_levels.py 6 7 13     (only these)
     python3 tools/content/make_levels.py --table [N ...]   (the waves as the docs' tables, to paste)
     python3 tools/content/make_levels.py --check [N ...]   (exit 1 when a scene is not what the table makes)"""

import copy
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = os.path.join(ROOT, "tools/content/campaign.json")

# per type: the death frame its effects show (pool 14 is shared by the elite gunners 14-17)
POOLS = list(range(1, 15)) + [18]
# gun enemies: they stand in a row and shell the house; the shells take the look of the newest kind
GUNNERS = set(range(12, 19))
BOSS = 11
GIFT_KINDS = {"giftboom", "giftfire", "giftgun2", "gifttulanh", "giftgun3"}
# where a demonstration gift stands: mid-field, between lanes 1 and 2, in reach of the first shots
GIFT_AT = [2.0, 0.95, -2.6]

# The tutorial's intro targets: (lane, x). Lane y and depth as the lane targets have them; nearer lanes first.
LANE_Y = {1: 1.6, 2: 0.35, 3: -0.9, 4: -2.15, 5: -3.4}
INTRO = [(2, 2.0), (3, 4.2), (4, 6.4)]
# The target board's bullseye above its feet (the sprite's pivot), in world units.
BULLSEYE = 0.92


class TableError(Exception):
    pass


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


def prefab_health(t):
    prefab = json.load(open(os.path.join(ROOT, f"assets/prefabs/Goblin{t}.json")))["object"]
    return next(c for c in prefab["components"] if c["type"] == "GoblinControler")["dameGoblin"]


def members(wave, counters, gunner_health=None):
    """The wave's enemies, each a copy of its type's prefab named "Goblin<type> (<n>)", n counted over the
    whole level so that every path is unique; gun enemies get `gunner_health` times their health."""
    out = []
    for t, n in wave:
        for _ in range(n):
            counters[t] = counters.get(t, 0) + 1
            prefab = "Boss11" if t == BOSS else f"Goblin{t}"
            member = {"prefab": prefab, "name": f"Goblin{t} ({counters[t]})", "position": [12, 0]}
            if gunner_health and t in GUNNERS:
                health = round(prefab_health(t) * gunner_health)
                member["overrides"] = {".": {"GoblinControler": {"dameGoblin": health}}}
            out.append(member)
    return out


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


KING_FIELDS = {"health": (".", "GoblinControler", "dameGoblin"), "speed": (".", "GoblinControler", "speed"),
               "blow": ("Body", "SetP", "dameAttackHouse")}


def king_overrides(level, king):
    """The king's numbers of this level as overrides of his prefab copy."""
    if not isinstance(king, dict) or not king or set(king) - set(KING_FIELDS):
        raise TableError(f"level {level}: king: {king!r}; give some of {sorted(KING_FIELDS)}")
    out = {}
    for key, value in king.items():
        if not isinstance(value, (int, float)) or isinstance(value, bool) or value <= 0:
            raise TableError(f"level {level}: king.{key}: {value!r} is not a number above 0")
        path, component, field = KING_FIELDS[key]
        out.setdefault(path, {}).setdefault(component, {})[field] = value
    return out


def shell_speed(holder, speed):
    """Every shell of the row holder's pool flies at `speed`."""
    pool = next(c for c in holder["children"] if c["name"] == "ShellPool")
    for shell in pool["children"]:
        for c in shell["components"]:
            if c["type"] == "GunSung":
                c["speed"] = speed


def shell_look(holder, gunner):
    """Every shell of the row holder's pool takes the look of gunner kind `gunner`."""
    pool = holder["children"][3]
    for shell in pool["children"]:
        for c in shell["components"]:
            if c["type"] == "Sprite":
                c["image"] = f"goblin{gunner}_shell_0"
            elif c["type"] == "Animator":
                c["controller"] = f"Goblin{gunner}Shell"


def spawn_points(base_objs):
    spawner = next(c for o in base_objs if o.get("name") == "Manager" for c in o["components"] if c["type"] == "ManagerEmnemy")
    return len(spawner["PointRandom"])


def parse_wave(level, number, wave):
    if not isinstance(wave, list) or not wave:
        raise TableError(f"level {level}: wave {number}: a wave is a non-empty list of [type, count] pairs")
    out = []
    for pair in wave:
        if (not isinstance(pair, list) or len(pair) != 2 or not all(isinstance(v, int) for v in pair)
                or not 1 <= pair[0] <= 18 or pair[1] < 1):
            raise TableError(f"level {level}: wave {number}: {json.dumps(pair)} is not a [type 1-18, count >= 1] pair")
        if pair[0] == BOSS:
            raise TableError(f"level {level}: wave {number}: the king is no wave member; set \"boss\": true")
        out.append((pair[0], pair[1]))
    return out


# the hand-kept levels the table does not write, and whose enemies the player has met by the next level
HAND_KEPT = (2, 4)


def types_in_scene(name):
    """The enemy types of a scene's waves, read from the members' names ("Goblin<type> (<n>)")."""
    scene = json.load(open(os.path.join(ROOT, f"assets/scenes/{name}.json")))
    waves = next((o for o in scene["objects"] if o.get("name") == "Waves"), {"children": []})
    types = set()
    for wave in waves.get("children", []):
        for m in wave.get("children", []):
            head = m.get("name", "").split(" ")[0]
            if head.startswith("Goblin") and head[6:].isdigit():
                types.add(int(head[6:]))
    return types


def known_before(levels, level):
    """The enemy types a player has met before `level`: those of every earlier level."""
    known = set()
    for n in range(1, level):
        if n in levels:
            known |= {t for w in levels[n].get("waves", []) for t, _ in w}
        elif n in HAND_KEPT:
            known |= types_in_scene(f"level{n}")
    return known - {BOSS}


def check_introductions(level, waves, known):
    """A type new on this level comes first in a wave of its own (alone, or with the level's other new
    types), never first among the types the player knows."""
    seen = set()
    for i, wave in enumerate(waves, 1):
        types = {t for t, _ in wave}
        new_here = types - known - seen
        if new_here and types & (known | seen):
            raise TableError(f"level {level}: wave {i}: type {min(new_here)} is new on this level; its first wave "
                             f"brings it alone (or with the level's other new types), not among {sorted(types - new_here)}")
        seen |= types


def build(level, entry, known=None):
    """The scene of `level` (a number) from its table entry, as a dict ready to save."""
    base_name = entry.get("base", "level4")
    if base_name not in ("level2", "level4"):
        raise TableError(f"level {level}: base: {base_name!r}; the levels share level2's or level4's layout")
    scene = json.load(open(os.path.join(ROOT, f"assets/scenes/{base_name}.json")))
    objs = scene["objects"]
    points = spawn_points(objs)
    waves = [parse_wave(level, i, w) for i, w in enumerate(entry.get("waves", []), 1)]
    if not waves:
        raise TableError(f"level {level}: waves: a level needs at least one wave")
    for i, wave in enumerate(waves, 1):
        count = sum(n for _, n in wave)
        if count > points:
            raise TableError(f"level {level}: wave {i}: {count} enemies, {base_name} has {points} spawn points")
    demo = entry.get("demo")
    demo_waves = set()
    if demo:
        if demo.get("gift") not in GIFT_KINDS:
            raise TableError(f"level {level}: demo.gift: {demo.get('gift')!r} is not one of {sorted(GIFT_KINDS)}")
        demo_waves = set(demo.get("waves", [1]))
        if not demo_waves or not all(isinstance(w, int) and 1 <= w <= len(waves) for w in demo_waves):
            raise TableError(f"level {level}: demo.waves: {sorted(demo_waves)} names no wave of the level")
    if known is not None:
        check_introductions(level, waves, known)
    used = {t for wave in waves for t, _ in wave}
    gunners = sorted(used & GUNNERS)
    boss = bool(entry.get("boss"))
    if gunners and base_name != "level4":
        raise TableError(f"level {level}: gun enemies {gunners} stand in the gun rows of level4's layout")
    if boss and base_name != "level4":
        raise TableError(f"level {level}: boss: the king's slot is in level4's layout")
    if "king" in entry and not boss:
        raise TableError(f"level {level}: king: the level has no boss")
    speed = entry.get("shellSpeed")
    if speed is not None and (not gunners or not isinstance(speed, (int, float)) or isinstance(speed, bool)
                              or not 1 <= speed <= 20):
        raise TableError(f"level {level}: shellSpeed: {speed!r}; a number from 1 to 20, on a level with gun enemies")
    veterans = entry.get("gunnerHealth")
    if veterans is not None and (not gunners or not isinstance(veterans, (int, float)) or isinstance(veterans, bool)
                                 or not 1 <= veterans <= 3):
        raise TableError(f"level {level}: gunnerHealth: {veterans!r}; a number from 1 to 3, on a level with gun enemies")

    counters = {}
    wave_objs = []
    for i, wave in enumerate(waves, 1):
        children = members(wave, counters, veterans)
        if i in demo_waves:
            children.insert(0, gift("Gift", demo["gift"], list(GIFT_AT)))
        wave_objs.append({"name": f"Wave{i}", "children": children})

    out = []
    for o in objs:
        name = o.get("name")
        if name == "Waves":
            o = {"name": "Waves", "children": wave_objs}
        elif name == "Effects":
            o = effects()
        elif name == "Bosses" and not boss:
            continue
        elif name == "Bosses" and "king" in entry:
            o = copy.deepcopy(o)
            o["children"][0]["overrides"] = king_overrides(level, entry["king"])
        elif name == "RowHolder" and gunners:
            o = copy.deepcopy(o)
            shell_look(o, gunners[-1])
            if speed is not None:
                shell_speed(o, speed)
        elif name == "Manager":
            o = copy.deepcopy(o)
            spawner = next(c for c in o["components"] if c["type"] == "ManagerEmnemy")
            spawner.pop("SumDemoItem", None)
            spawner.pop("boss", None)
            if demo_waves:
                spawner["SumDemoItem"] = [f"/Waves/Wave{i}" for i in sorted(demo_waves)]
            if boss:
                spawner["boss"] = "/Bosses/Goblin11"
            if entry.get("tutorial"):
                spawner["countObj"] = len(INTRO)
                spawner["Iglv1Tap"] = "/Hints/Tap"
                spawner["Iglv1Arrow"] = "/Hints/Arrow"
        elif name == "Canvas" and entry.get("ufo"):
            # the arrival UFO stands in front of the field, before the screen canvas (as on level 5)
            out.append({"prefab": "ArrivalUFO", "name": "ArrivalUFO"})
        out.append(o)
        # the tutorial's roots stand with the lanes they sit on
        if name == "Lanes" and entry.get("tutorial"):
            out += [intro_targets(), hints()]
    if not any(o.get("prefab") == "Carriers" for o in out):
        out.append({"prefab": "Carriers", "name": "Carriers"})
    scene["objects"] = out
    return scene


def load_table():
    table = json.load(open(TABLE))
    return {int(k): v for k, v in table["levels"].items()}


def wave_text(wave):
    return ", ".join(f"{t} × {n}" for t, n in wave)


def print_tables(levels):
    for level in sorted(levels):
        entry = levels[level]
        why = entry.get("why", {})
        demo = set(entry.get("demo", {}).get("waves", [])) if entry.get("demo") else set()
        flags = [k for k in ("ufo", "boss", "tutorial") if entry.get(k)]
        total = sum(n for w in entry["waves"] for _, n in w)
        print(f"\n#### level{level} ({len(entry['waves'])} waves, {total} enemies{', ' + ', '.join(flags) if flags else ''})\n")
        print("| Wave | Members (type × count) | Why |\n|---|---|---|")
        for i, w in enumerate(entry["waves"], 1):
            head = f"{i} (demonstration, the {entry['demo']['gift']} gift)" if i in demo else str(i)
            print(f"| {head} | {wave_text(w)} | {why.get(str(i), '')} |")


def main(argv):
    levels = load_table()
    if argv[1:2] == ["--table"]:
        chosen = [int(a) for a in argv[2:]] or sorted(levels)
        print_tables({n: levels[n] for n in chosen if n in levels})
        return 0
    check = argv[1:2] == ["--check"]
    chosen = [int(a) for a in argv[(2 if check else 1):]] or sorted(levels)
    stale = []
    for level in chosen:
        if level not in levels:
            print(f"make_levels: level {level} is not in {os.path.relpath(TABLE, ROOT)}", file=sys.stderr)
            return 1
        try:
            scene = build(level, levels[level], known_before(levels, level))
        except TableError as e:
            print(f"make_levels: {os.path.relpath(TABLE, ROOT)}: {e}", file=sys.stderr)
            stale.append(level)
            continue
        path = os.path.join(ROOT, f"assets/scenes/level{level}.json")
        if check:
            try:
                same = json.load(open(path)) == scene
            except (OSError, ValueError):
                same = False
            if not same:
                stale.append(level)
                print(f"make_levels: assets/scenes/level{level}.json is not what the table makes; "
                      f"run python3 tools/content/make_levels.py {level}", file=sys.stderr)
            continue
        with open(path, "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
    if check or stale:
        return 1 if stale else 0
    print(f"make_levels: wrote {len(chosen)} level(s): {', '.join(f'level{n}' for n in chosen)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
