#!/usr/bin/env python3
"""The career curve over several seeds: reads the JSON reports of `lanekeep --career` and writes one SVG of
house left and game seconds per level (lowest, median and highest over the seeds) and the coins over the
campaign (one line per seed), and prints the summary table of docs/levels.md ("The career curve") and
whether each of the campaign's bounds holds (among them: every level's median house within CURVE_SLACK of
the curve the campaign is tuned to, "curve" in tools/content/campaign.json, drawn dashed).

    tools/career/curve.py OUT.svg REPORT.json... [--never NEVER.json]
"""
import json
import os
import statistics
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools/content"))
import tune_campaign  # noqa: E402  (the curve the campaign is tuned to)

TABLE = os.path.join(ROOT, "tools/content/campaign.json")
# how far a level's median house may lie from the tuned curve before the table names it
CURVE_SLACK = 0.12

MIN_SECONDS, MAX_SECONDS, MAX_REVIVES = 60.0, 240.0, 1


def load(paths):
    return [json.load(open(p)) for p in paths]


def per_level(reports):
    """Level -> list of (house, seconds, revives, first-attempt win) over the seeds' first attempts."""
    levels = {}
    for r in reports:
        for a in r["attempts"]:
            if a["attempt"] == 1:
                levels.setdefault(a["level"], []).append(a)
    return levels


def svg(reports, levels):
    width, chart, left, right, top, gap = 960, 220, 70, 20, 64, 60
    n = max(levels) if levels else 1
    step = (width - left - right) / n
    height = top + 3 * chart + 2 * gap + 40
    x = lambda level: left + step * (level - 0.5)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="13">',
           '<rect width="100%" height="100%" fill="#fff8ec"/>',
           f'<text x="{left}" y="26" font-size="16" font-weight="bold" fill="#3b2a1a">Career curve over seeds '
           f'{", ".join(str(r["seed"]) for r in reports)} (policy {reports[0]["policy"]})</text>']

    def frame(index, title, top_value, unit):
        y0 = top + index * (chart + gap)
        out.append(f'<text x="{left}" y="{y0 - 8}" fill="#3b2a1a">{title}</text>')
        out.append(f'<rect x="{left}" y="{y0}" width="{width - left - right}" height="{chart}" fill="none" '
                   'stroke="#3b2a1a" stroke-width="2"/>')
        for t in range(5):
            y = y0 + chart - chart * t / 4
            label = f"{top_value * t / 4:.2f}" if top_value < 10 else f"{top_value * t / 4:.0f}"
            out.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end" fill="#3b2a1a">{label}{unit}</text>')
        for level in range(1, n + 1):
            out.append(f'<text x="{x(level):.1f}" y="{y0 + chart + 16}" text-anchor="middle" '
                       f'fill="#3b2a1a">{level}</text>')
        return y0

    def band(y0, top_value, values, colour):
        ys = lambda v: y0 + chart - chart * v / top_value
        lows = [(x(l), ys(min(v))) for l, v in values]
        highs = [(x(l), ys(max(v))) for l, v in values]
        mids = [(x(l), ys(statistics.median(v))) for l, v in values]
        area = " ".join(f"{a:.1f},{b:.1f}" for a, b in highs + lows[::-1])
        out.append(f'<polygon points="{area}" fill="{colour}" opacity="0.35"/>')
        out.append('<polyline points="' + " ".join(f"{a:.1f},{b:.1f}" for a, b in mids) +
                   f'" fill="none" stroke="{colour}" stroke-width="3"/>')
        for a, b in mids:
            out.append(f'<circle cx="{a:.1f}" cy="{b:.1f}" r="4" fill="{colour}" stroke="#3b2a1a"/>')

    y0 = frame(0, "House left at the end of each level: median, and lowest to highest over the seeds "
                  "(dashed: the curve it is tuned to)", 1.0, "")
    band(y0, 1.0, [(l, [a["house"] for a in v]) for l, v in sorted(levels.items())], "#e8a33d")
    curve = json.load(open(TABLE))
    out.append('<polyline points="' + " ".join(
        f"{x(l):.1f},{y0 + chart - chart * tune_campaign.curve_at(curve, l):.1f}" for l in sorted(levels)) +
               '" fill="none" stroke="#3b2a1a" stroke-width="2" stroke-dasharray="6 5"/>')
    max_seconds = max(300.0, max(a["seconds"] for v in levels.values() for a in v))
    y0 = frame(1, "Game seconds of each level (green band: 1 to 4 minutes)", max_seconds, "s")
    ys = lambda v: y0 + chart - chart * v / max_seconds
    out.append(f'<rect x="{left}" y="{ys(MAX_SECONDS):.1f}" width="{width - left - right}" '
               f'height="{ys(MIN_SECONDS) - ys(MAX_SECONDS):.1f}" fill="#a8d5a2" opacity="0.5"/>')
    band(y0, max_seconds, [(l, [a["seconds"] for a in v]) for l, v in sorted(levels.items())], "#2c6e91")
    max_coins = max(max(a["coinsAfter"], a["coinsBefore"]) for r in reports for a in r["attempts"])
    max_coins = (max_coins + 999) // 1000 * 1000
    y0 = frame(2, "Coins at the start of each level and after its payout, one line per seed", max_coins, "")
    for r in reports:
        points = []
        for a in r["attempts"]:
            c = x(a["level"])
            points += [(c - step * 0.3, a["coinsBefore"]), (c + step * 0.3, a["coinsAfter"])]
        out.append('<polyline points="' + " ".join(
            f"{a:.1f},{y0 + chart - chart * b / max_coins:.1f}" for a, b in points) +
                   '" fill="none" stroke="#d4a017" stroke-width="1.5" opacity="0.8"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def table(reports, levels, never):
    lines = ["| Level | House left (median, lowest–highest) | Seconds (median, lowest–highest) | Revives (most) | "
             "Won at the first attempt |", "|---|---|---|---|---|"]
    problems = []
    curve = json.load(open(TABLE))
    for level, v in sorted(levels.items()):
        house = [a["house"] for a in v]
        seconds = [a["seconds"] for a in v]
        revives = max(a["revives"] for a in v)
        wins = sum(1 for a in v if a["won"])
        lines.append(f"| {level} | {statistics.median(house):.2f} ({min(house):.2f}–{max(house):.2f}) | "
                     f"{statistics.median(seconds):.0f} ({min(seconds):.0f}–{max(seconds):.0f}) | {revives} | "
                     f"{wins} of {len(v)} |")
        if min(seconds) < MIN_SECONDS or max(seconds) > MAX_SECONDS:
            problems.append(f"level {level}: {min(seconds):.0f}–{max(seconds):.0f} s, outside 60–240 s")
        if revives > MAX_REVIVES:
            problems.append(f"level {level}: {revives} revives")
        want = tune_campaign.curve_at(curve, level)
        if abs(statistics.median(house) - want) > CURVE_SLACK:
            problems.append(f"level {level}: house left {statistics.median(house):.2f} (median), the curve "
                            f"says {want:.2f}")
        if wins < len(v):
            problems.append(f"level {level}: lost at the first attempt by {len(v) - wins} of {len(v)} seeds")
    for r in reports:
        if r["outcome"] != "won":
            problems.append(f"seed {r['seed']}: the career ended \"{r['outcome']}\"")
    if never is not None:
        lost = [a for a in never["attempts"] if not a["won"]]
        where = f"first loses level {lost[0]['level']}" if lost else "never loses"
        lines.append("")
        lines.append(f"The player who never shops (seed {never['seed']}) {where}; the career ends "
                     f"\"{never['outcome']}\" with \"openlevel\" {never['final']['openlevel']}.")
        if not lost or lost[0]["level"] <= 10:
            problems.append(f"the never-shopping player {where} (should lose after level 10)")
    return "\n".join(lines), problems


def main(argv):
    never = None
    if "--never" in argv:
        i = argv.index("--never")
        never = json.load(open(argv[i + 1]))
        argv = argv[:i] + argv[i + 2:]
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    reports = load(argv[2:])
    levels = per_level(reports)
    open(argv[1], "w").write(svg(reports, levels))
    text, problems = table(reports, levels, never)
    print(text)
    print()
    print("Bounds that do not hold:" if problems else "Every bound holds.")
    for p in problems:
        print("- " + p)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
