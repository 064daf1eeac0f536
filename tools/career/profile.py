#!/usr/bin/env python3
"""Makes the designer's profile (tools/content/player-by-level.json) again from a career report: what the
career player holds on reaching each level. Coins, stock and every key a purchase raised come from the
report (the first attempt of each level: its coinsBefore and stockBefore; the purchases before it); the keys
no purchase makes (the demonstration gifts' items and the other flags the profile keeps) stay as the
profile has them. Each entry lists only what changed since the one before.

    tools/career/profile.py REPORT.json        (seed 1 of tools/career/curve.sh, the shipped policy)
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROFILE = os.path.join(ROOT, "tools/content/player-by-level.json")
STOCK = ("countgun2", "countgun3", "countboom", "countfire", "counttulanh")


def layered(levels):
    """Level -> the whole profile on reaching it (every entry up to it laid over each other)."""
    out, state = {}, {}
    for n in sorted(levels, key=int):
        state = {**state, **levels[n]}
        out[int(n)] = dict(state)
    return out


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    report = json.load(open(argv[1]))
    profile = json.load(open(PROFILE))
    old = layered(profile["levels"])
    bought = {}
    for p in report.get("openingPurchases", []):
        if p["key"] not in STOCK:
            bought[p["key"]] = bought.get(p["key"], 0) + p["added"]
    whole = {}
    for a in report["attempts"]:
        if a["attempt"] != 1:
            continue
        n = a["level"]
        state = {k: v for k, v in old.get(n, {}).items()}
        state.update(bought)
        state.update(openlevel=n - 1, coinsum=a["coinsBefore"], **a["stockBefore"])
        whole[n] = state
        for p in a.get("purchasesAfter", []):
            if p["key"] not in STOCK:
                bought[p["key"]] = bought.get(p["key"], 0) + p["added"]
    levels, before = {}, {}
    for n in sorted(whole):
        levels[str(n)] = {k: v for k, v in whole[n].items() if before.get(k) != v}
        before = whole[n]
    profile["levels"] = levels
    # the profile's own layout: one line per level
    lines = [f'  {json.dumps(n)}: {json.dumps(entry)}' for n, entry in levels.items()]
    with open(PROFILE, "w") as f:
        f.write('{\n "about": ' + json.dumps(profile["about"], ensure_ascii=False) + ',\n "levels": {\n')
        f.write(",\n".join(lines) + "\n }\n}\n")
    print(f"profile: {len(levels)} levels from {argv[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
