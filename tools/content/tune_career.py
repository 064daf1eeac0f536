#!/usr/bin/env python3
"""Tunes the campaign to the career curve by playing whole careers: every round it writes the levels of
tools/content/campaign.json into a scratch copy of the assets, runs `lanekeep --career` from an empty data
folder for each seed and once for the player who never shops (in parallel, niced, at most 8 at once),
scores every level by the median over the seeds of the house left at the payout (a seed that paid a revive
counts 0), and moves each level that misses the curve by one step:

- too easy (score above the curve by more than the tolerance), on a level with gun enemies: its gunners get
  more health ("gunnerHealth", in proportion to the miss, up to a cap that grows from 1.5 on level 9 to 3 on
  level 30), then a plain member of its latest mixed wave becomes a bomb-thrower, then its shells fly faster
  ("shellSpeed", up to 12); on a level without them, a musket goblin for a plain member (level 4's layout),
  else one more quick member in the latest mixed wave, else one more wave like its last. Steady damage
  from the gun rows grows with these without making the level hold-or-break. No step harder when a seed
  paid a revive or ended below EDGE, or when the level is within 15 s of "longest";
- too hard (score below, more than one revive on a seed, a loss, or longer than "longest" seconds): the
  same levers back (a UFO level loses two crowd members first: its stock is gone, the shotgun holds or not);
- held or broken (a seed revived while the median ends above the curve): a heavy melee member (ogre,
  armoured or bearded goblin) becomes a bomb-thrower.

Every round is measured; at the end the table of the best round that kept the campaign's bounds (all
levels won at the first attempt on every seed, at most one revive, 60 s to "longest" seconds, the
never-shopper losing after level 10) is saved and its scenes written (make_levels.py), or nothing when none
did. The curve ("curve": a line through "from" and "to", no higher than "top"), "tolerance" and "longest"
are in campaign.json. Levels 2 and 4 are hand-kept scenes, not in the table: reported, never changed.
One round takes about 17 s on 8 cores for seeds 1-10.

    python3 tools/content/tune_career.py [--seeds 1-10] [--rounds 6] [--jobs 8] [--levels 3-30] [--dry]

--levels: the levels it may change; --dry plays one round and prints the table; the binary is
build/dev/app/lanekeep."""

import argparse
import concurrent.futures
import copy
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_levels  # noqa: E402
import tune_campaign  # noqa: E402

BOMBER = 13
MUSKET = 12
HEAVY = [9, 7, 3]  # the melee members that hold or break a house: a bimodal level trades them first
WITCH = 8
GUNNERS = set(range(12, 19))
QUICK = [6, 10, 2, 1]  # the quick and plain types a level without gunners gets more of
TRADED = [1, 2, 10, 6, 3, 4, 5, 7, 9]  # the members a bomb-thrower replaces first
SHELL_STEP, SHELL_MAX, SHELL_BASE = 1.5, 12.0, 6.0
# a level's median house left falls by about 0.25 for one more times the gunners' health (measured on
# levels 16-30); the tuner moves by a little less than that, so that it settles instead of swinging
GAIN, MAX_STEP = 2.0, 0.4
EDGE = 0.1  # a level on which some seed ends below this much house gets no harder, whatever its median


def numbers(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += range(int(a), int(b or a) + 1)
    return out


def scratch_assets(table, work):
    """A copy of the assets with the table's levels written into it."""
    dest = os.path.join(work, "assets")
    if not os.path.isdir(dest):
        shutil.copytree(os.path.join(make_levels.ROOT, "assets"), dest)
    levels = {int(k): v for k, v in table["levels"].items()}
    for n, entry in levels.items():
        scene = make_levels.build(n, entry, make_levels.known_before(levels, n))
        with open(os.path.join(dest, f"scenes/level{n}.json"), "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
    return dest


def career(binary, assets, seed, policy, work):
    data = tempfile.mkdtemp(dir=work)
    report = os.path.join(data, "report.json")
    subprocess.run(["nice", "-n", "5", binary, "--career", "--assets", assets, "--seed", str(seed),
                    "--career-policy", os.path.join(assets, "career", policy), "--data-dir", data,
                    "--career-report", report], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    try:
        return json.load(open(report))
    except (OSError, ValueError):
        return {"attempts": [], "outcome": "no report", "seed": seed}
    finally:
        shutil.rmtree(data, ignore_errors=True)


def play(binary, assets, seeds, jobs, work, never=True):
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        runs = {s: pool.submit(career, binary, assets, s, "policy.json", work) for s in seeds}
        lazy = pool.submit(career, binary, assets, 1, "never-shop.json", work) if never else None
        reports = [runs[s].result() for s in seeds]
        return reports, (lazy.result() if lazy else None)


def summary(reports):
    """Level -> dict of the first attempts over the seeds."""
    rows = {}
    for r in reports:
        for a in r["attempts"]:
            if a["attempt"] == 1:
                rows.setdefault(a["level"], []).append(a)
    out = {}
    for level, attempts in sorted(rows.items()):
        houses = [a["house"] for a in attempts]
        scores = [0.0 if a["revives"] or not a["won"] else a["house"] for a in attempts]
        out[level] = {"median": statistics.median(houses), "low": min(houses), "high": max(houses),
                      "score": statistics.median(scores), "worst": min(scores),
                      "revives": max(a["revives"] for a in attempts),
                      "lost": sum(not a["won"] for a in attempts) + len(reports) - len(attempts),
                      "longest": max(a["seconds"] for a in attempts), "shortest": min(a["seconds"] for a in attempts)}
    return out


def mixed(entry, index):
    return not tune_campaign.protected(entry, index)


def to_bomber(entry, known, kind=BOMBER, traded=TRADED, most=15):
    """A plain member of the latest mixed wave that has one (and fewer than `most` of `kind`) becomes a
    bomb-thrower (or `kind`), when the player has met it before this wave."""
    for i in reversed(range(len(entry["waves"]))):
        wave = entry["waves"][i]
        if not mixed(entry, i) or not tune_campaign.allowed(entry, known, kind, i) \
                or sum(n for t, n in wave if t == kind) >= most:
            continue
        for t in traded:
            pair = next((p for p in wave if p[0] == t), None)
            if pair and sum(n for _, n in wave) > 1:
                pair[1] -= 1
                if not pair[1]:
                    wave.remove(pair)
                tune_campaign.add(wave, kind)
                return True
    return False


def crowd(entry, step, known):
    """One more quick member in the latest mixed wave with room: they arrive together, so a few reach the
    house before the shots thin them."""
    for i in reversed(range(len(entry["waves"]))):
        wave = entry["waves"][i]
        if not mixed(entry, i) or sum(n for _, n in wave) >= tune_campaign.limit(entry):
            continue
        quick = [t for t in QUICK if tune_campaign.allowed(entry, known, t, i)] or [1]
        tune_campaign.add(wave, quick[step % len(quick)])
        return True
    return False


def from_bomber(entry, known):
    """The reverse: the earliest mixed wave's bomb-thrower becomes an armoured goblin (or a club goblin
    before the player has met them)."""
    plain = 7 if 7 in known else 1
    for i in range(len(entry["waves"])):
        wave = entry["waves"][i]
        pair = next((p for p in wave if p[0] == BOMBER), None)
        if mixed(entry, i) and pair and pair[1] > 1:
            pair[1] -= 1
            tune_campaign.add(wave, plain)
            return True
    return False


def gunners(entry):
    return {t for w in entry["waves"] for t, _ in w} & GUNNERS


def veteran_cap(level):
    """How many times their health a level's gun enemies may have: none before level 9, then from 1.5 on
    level 9 to 3 on level 30, so that the veterans grow with the campaign instead of one level's gunners
    standing out."""
    return 1.0 if level < 9 else min(3.0, 1.5 + 1.5 * (level - 9) / 21)


def set_veterans(entry, value):
    value = round(round(value / 0.05) * 0.05, 2)
    if value <= 1.0:
        entry.pop("gunnerHealth", None)
    else:
        entry["gunnerHealth"] = value


def harder(entry, level, known, miss, room_in_time, step):
    """One step harder; `miss` is how far the level's score is above the curve."""
    veterans, cap = entry.get("gunnerHealth", 1.0), round(int(veteran_cap(level) / 0.05) * 0.05, 2)
    if gunners(entry) and veterans < cap - 1e-9:
        set_veterans(entry, min(cap, veterans + min(GAIN * miss, MAX_STEP)))
        return f"gunners' health x{entry.get('gunnerHealth', 1.0)}"
    if gunners(entry) and to_bomber(entry, known):
        return "a bomb-thrower"
    if gunners(entry) and entry.get("shellSpeed", SHELL_BASE) + SHELL_STEP <= SHELL_MAX:
        entry["shellSpeed"] = round(entry.get("shellSpeed", SHELL_BASE) + SHELL_STEP, 2)
        return f"shells at {entry['shellSpeed']}"
    if entry.get("base", "level4") == "level4" and to_bomber(entry, known, MUSKET, most=1):
        return "a musket goblin"
    if crowd(entry, step, known):
        return "one more member"
    if room_in_time and not tune_campaign.protected(entry, len(entry["waves"]) - 1):
        entry["waves"].append([list(p) for p in entry["waves"][-1]])
        return "one more wave"
    return ""


def smoother(entry, known):
    """A level that some seeds need a revive for while most end well is held or broken by its melee crowd:
    a heavy melee member becomes a bomb-thrower, whose damage is steady."""
    return to_bomber(entry, known, BOMBER, HEAVY)


def easier(entry, known, miss, too_long):
    """One step easier; `miss` is how far the level's score is below the curve (0 for a level that is too
    hard for another reason)."""
    if entry.get("ufo") and not too_long:
        # the arrival UFO has taken the stock: the shotgun holds the crowd or not, so the crowd thins
        # (a bomb-thrower traded back for an armoured goblin would make it worse)
        if tune_campaign.easier(entry) and tune_campaign.easier(entry):
            return "two members fewer"
    if too_long and len(entry["waves"]) > 3 and mixed(entry, len(entry["waves"]) - 1) \
            and "gunnerHealth" not in entry:
        entry["waves"].pop()
        return "one wave fewer"
    if entry.get("shellSpeed", SHELL_BASE) > SHELL_BASE:
        entry["shellSpeed"] = round(entry["shellSpeed"] - SHELL_STEP, 2)
        if entry["shellSpeed"] <= SHELL_BASE:
            del entry["shellSpeed"]
        return f"shells at {entry.get('shellSpeed', SHELL_BASE)}"
    if "gunnerHealth" in entry:
        set_veterans(entry, entry["gunnerHealth"] - max(0.1, min(GAIN * miss, MAX_STEP)))
        return f"gunners' health x{entry.get('gunnerHealth', 1.0)}"
    if from_bomber(entry, known):
        return "a bomb-thrower fewer"
    if tune_campaign.easier(entry):
        return "one member fewer"
    return ""


def holds(stats, lazy, table, levels):
    """Whether a round's careers keep the campaign's bounds: every level won at the first attempt on every
    seed, at most one revive, 60 s to `longest` seconds, and the never-shopper losing after level 10."""
    if len(stats) != levels or any(s["lost"] or s["revives"] > 1 for s in stats.values()):
        return False
    if any(s["shortest"] < 60 or s["longest"] > table["longest"] for s in stats.values()):
        return False
    return lazy is None or (lazy["outcome"] == "lost" and lazy["attempts"][-1]["level"] > 10)


def miss(stats, table):
    """How far a round is off the curve: the mean distance of its levels' scores beyond the tolerance."""
    off = [max(0.0, abs(s["score"] - tune_campaign.curve_at(table, n)) - table["tolerance"])
           for n, s in stats.items() if str(n) in table["levels"]]
    return sum(off) / max(1, len(off))


def print_table(stats, table, lazy):
    print("level  median (low-high)  score  curve  revives  seconds        lost")
    for level, s in stats.items():
        print(f"  {level:>3}   {s['median']:.2f} ({s['low']:.2f}-{s['high']:.2f})   {s['score']:.2f}   "
              f"{tune_campaign.curve_at(table, level):.2f}   {s['revives']}        {s['shortest']:5.1f}-{s['longest']:5.1f}  "
              f"{s['lost']}")
    if lazy is not None:
        last = lazy["attempts"][-1]["level"] if lazy["attempts"] else 0
        print(f"  never-shopper: {lazy['outcome']}, last level played {last}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seeds", default="1-10")
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--levels", default="1-30", help="the levels the tuner may change")
    ap.add_argument("--dry", action="store_true")
    args = ap.parse_args()
    seeds, movable = numbers(args.seeds), set(numbers(args.levels))
    binary = os.path.join(make_levels.ROOT, "build/dev/app/lanekeep")
    table = json.load(open(make_levels.TABLE))
    work = tempfile.mkdtemp(prefix="tune-career-")
    best = None  # (miss, round, table) of the best round that keeps the bounds
    try:
        for rnd in range(1, args.rounds + 2):
            assets = scratch_assets(table, work)
            reports, lazy = play(binary, assets, seeds, min(args.jobs, 8), work)
            stats = summary(reports)
            off = miss(stats, table)
            ok = holds(stats, lazy, table, len(set(map(int, table["levels"])) | set(make_levels.HAND_KEPT)))
            print(f"round {rnd}: {'keeps' if ok else 'breaks'} the bounds, {off:.3f} off the curve")
            print_table(stats, table, lazy)
            if ok and (best is None or off < best[0]):
                best = (off, rnd, copy.deepcopy(table))
            if args.dry or rnd > args.rounds:
                break
            levels = {int(k): v for k, v in table["levels"].items()}
            moved = []
            for level, s in stats.items():
                entry = table["levels"].get(str(level))
                if entry is None or level not in movable:
                    continue
                want = tune_campaign.curve_at(table, level)
                too_long = s["longest"] > table["longest"]
                hard = s["lost"] or s["revives"] > 1 or too_long or s["score"] < want - table["tolerance"]
                easy = not hard and s["score"] > want + table["tolerance"]
                # a seed revived while the median ends too well: held or broken by a crowd
                bimodal = s["revives"] and not hard and s["median"] > want + table["tolerance"]
                if not (hard or easy or bimodal):
                    continue
                known = make_levels.known_before(levels, level)
                before = copy.deepcopy(entry)
                if bimodal and smoother(entry, known):
                    note = "a heavy member traded for a bomb-thrower"
                elif hard:
                    note = easier(entry, known, max(0.0, want - s["score"]), too_long)
                elif s["longest"] > table["longest"] - 15:
                    note = "too easy, but no time left"
                elif s["revives"] or s["low"] < EDGE:
                    note = "too easy, but a seed is at the edge"
                else:
                    note = harder(entry, level, known, s["score"] - want, s["longest"] + 30 < table["longest"], rnd)
                try:
                    make_levels.build(level, entry, known)
                except make_levels.TableError as e:
                    table["levels"][str(level)] = before
                    note = f"({e})"
                moved.append(f"level {level}: {note or 'nothing left to change'}")
            print("  " + "\n  ".join(moved or ["every level on the curve"]))
            if not moved:
                break
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if args.dry:
        return 0
    if best is None:
        print("no round kept the bounds: the table is left as it was")
        return 1
    print(f"keeping round {best[1]} ({best[0]:.3f} off the curve)")
    tune_campaign.save_table(best[2])
    subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py")], check=True, stdout=subprocess.DEVNULL)
    return 0


if __name__ == "__main__":
    sys.exit(main())
