#!/usr/bin/env python3
"""Nudges the campaign table toward a difficulty curve by play: it plays the chosen levels over the seeds
(tools/content/autoplay_levels.py, from the player-by-level profile), compares each level's mean house left
(less one whole house per revive bought) with the curve, adds a member to a level that is too easy or takes
one away from a level that is too hard (or too long), writes tools/content/campaign.json and the scenes
again, and repeats.

The curve: "curve" in campaign.json, {"from": [level, house], "to": [level, house]}, a straight line;
"tolerance" around it; "longest" seconds a level may last. A level's waves that bring a type alone and its
demonstration waves are never changed; members are added from the level's own quick types (spear runners,
imps, axe goblins) so that a level gets harder without getting much longer, a full level trades a plain
goblin for one of its gunners (or, when it is short enough, gets one more wave like its last), and a
too-hard level loses a member of its most numerous plain type.

This tuner plays each level alone from the designer's profile; tools/content/tune_career.py tunes by whole
careers instead (the coins and purchases of each level carry into the next), and is the one the career
curve is tuned with. It reuses this module's wave steps and table writer.

Usage: python3 tools/content/tune_campaign.py 6-30 [--seeds 1-5] [--rounds 4] [--own-demo-items]"""

import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import autoplay_levels  # noqa: E402
import make_levels  # noqa: E402

FILLERS = [6, 10, 2, 1]  # quick and plain types, in the order a harder level gets them
PLAIN = [1, 2, 10, 6, 3, 4, 5]  # the types a too-hard level loses first
GUNNERS = set(range(12, 19))


def limit(entry):
    return 10 if entry.get("base") == "level2" else 15


def protected(entry, index):
    """Waves the tuner leaves alone: demonstration waves and a type's first wave alone."""
    demo = set(entry.get("demo", {}).get("waves", [])) if entry.get("demo") else set()
    wave = entry["waves"][index]
    return index + 1 in demo or len(wave) == 1


def allowed(entry, known, t, index):
    """Whether type t may join wave `index`: the player met it on an earlier level, or this level brought
    it in an earlier wave (a new type comes first alone)."""
    if t in known:
        return True
    first = next((i for i, w in enumerate(entry["waves"]) if any(p[0] == t for p in w)), None)
    return first is not None and first < index


def add(wave, t):
    """One more member of type t in the wave: its pair's count goes up, or the wave gets a pair [t, 1]."""
    for pair in wave:
        if pair[0] == t:
            pair[1] += 1
            return
    wave.append([t, 1])


def harder(entry, step, room_in_time, known):
    """One step harder: a quick member in the emptiest wave, else a plain goblin traded for a gunner, else
    (when the level is short enough) one more wave like its last."""
    if more_members(entry, step, known) or stronger(entry, step, known):
        return True
    if room_in_time and not protected(entry, len(entry["waves"]) - 1):
        entry["waves"].append([list(p) for p in entry["waves"][-1]])
        return True
    return False


def more_members(entry, step, known):
    used = {t for w in entry["waves"] for t, _ in w}
    candidates = [i for i in range(len(entry["waves"])) if not protected(entry, i)
                  and sum(n for _, n in entry["waves"][i]) < limit(entry)]
    if not candidates:
        return False
    # the emptiest wave, the later one among equals
    i = max(candidates, key=lambda k: (limit(entry) - sum(n for _, n in entry["waves"][k]), k))
    fillers = [t for t in FILLERS if t in used and allowed(entry, known, t, i)] or [1]
    add(entry["waves"][i], fillers[step % len(fillers)])
    return True


def stronger(entry, step, known):
    """A full level gets harder by trading a plain goblin for one of its gunners (they shell the house from
    their row) or, without gunners, for a brute."""
    used = {t for w in entry["waves"] for t, _ in w}
    for i in reversed(range(len(entry["waves"]))):
        if protected(entry, i):
            continue
        gunners = [g for g in sorted(used & GUNNERS) if allowed(entry, known, g, i)] or [3]
        t = gunners[step % len(gunners)]
        wave = entry["waves"][i]
        plain = next((p for p in wave if p[0] in (1, 2) and p[1] > 1), None)
        if not plain or sum(n for g, n in wave if g in GUNNERS) >= 4:
            continue
        plain[1] -= 1
        add(wave, t)
        return True
    return False


def easier(entry):
    candidates = [i for i in range(len(entry["waves"])) if not protected(entry, i)]
    if not candidates:
        return False
    i = max(candidates, key=lambda k: (sum(n for _, n in entry["waves"][k]), k))
    wave = entry["waves"][i]
    for t in PLAIN:
        for pair in wave:
            if pair[0] == t and (pair[1] > 1 or len(wave) > 2):
                pair[1] -= 1
                if pair[1] == 0:
                    wave.remove(pair)
                return True
    return False


def curve_at(table, level):
    """The curve's house left on `level`: a straight line through "from" and "to", no higher than "top"."""
    c = table["curve"]
    (l0, h0), (l1, h1) = c["from"], c["to"]
    return min(c.get("top", 1.0), h0 + (h1 - h0) * (level - l0) / (l1 - l0))


def save_table(table):
    # the table's own layout: one line per wave
    out = ["{"]
    keys = [k for k in table if k != "levels"]
    for k in keys:
        out.append(f" {json.dumps(k)}: {json.dumps(table[k], ensure_ascii=False)},")
    out.append(' "levels": {')
    items = sorted(table["levels"].items(), key=lambda kv: int(kv[0]))
    for n, (k, v) in enumerate(items):
        lines = []
        for kk, vv in v.items():
            if kk == "waves":
                waves = ",\n    ".join(json.dumps(w) for w in vv)
                lines.append(f'   "waves": [\n    {waves}\n   ]')
            else:
                lines.append(f"   {json.dumps(kk)}: {json.dumps(vv, ensure_ascii=False)}")
        out.append(f"  {json.dumps(k)}: {{\n" + ",\n".join(lines) + "\n  }" + ("," if n < len(items) - 1 else ""))
    out += [" }", "}"]
    with open(make_levels.TABLE, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("levels", nargs="*")
    ap.add_argument("--seeds", default="1-5")
    ap.add_argument("--rounds", type=int, default=4)
    ap.add_argument("--own-demo-items", action="store_true")
    args = ap.parse_args()
    table = json.load(open(make_levels.TABLE))
    levels = autoplay_levels.numbers(" ".join(args.levels)) if args.levels else sorted(int(k) for k in table["levels"])
    seeds = autoplay_levels.numbers(args.seeds)
    binary = os.path.join(make_levels.ROOT, "build/dev/app/lanekeep")
    levels_by_number = {int(k): v for k, v in table["levels"].items()}
    for rnd in range(1, args.rounds + 1):
        subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py")] + [str(n) for n in levels], check=True,
                       stdout=subprocess.DEVNULL)
        results = autoplay_levels.play_all(binary, levels, seeds, args.own_demo_items)
        changed = 0
        print(f"round {rnd}:")
        for lv in levels:
            rs = [r for r in results if r["level"] == lv and "error" not in r]
            score = sum((r["house"] or 0) - r["revives"] if r["won"] else -1 for r in rs) / max(1, len(rs))
            longest = max((r["time"] or 0) for r in rs)
            want = curve_at(table, lv)
            entry = table["levels"][str(lv)]
            note = ""
            lost = any(not r["won"] for r in rs)
            if lost or longest > table["longest"] or score < want - table["tolerance"]:
                note = "easier" if easier(entry) else "too hard, nothing left to take"
            elif score > want + table["tolerance"]:
                room_in_time = longest + 40 < table["longest"]
                known = make_levels.known_before(levels_by_number, lv)
                note = "harder" if harder(entry, rnd, room_in_time, known) else "too easy, no room left"
            changed += note in ("easier", "harder")
            print(f"  level{lv:<3} score {score:5.2f} (curve {want:.2f})  longest {longest:5.1f} s  {note}")
        save_table(table)
        if not changed:
            break
    subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py")], check=True, stdout=subprocess.DEVNULL)
    return 0


if __name__ == "__main__":
    sys.exit(main())
