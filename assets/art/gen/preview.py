#!/usr/bin/env python3
"""Looks at the art without building the game.

  preview.py level OUT.png        a level screen: background, house, turret, goblins on their lanes, the HUD
  preview.py sheet REGEX OUT.png  every sprite whose name matches REGEX on a grid, pivots marked in magenta

Both read the SVG sources and the manifest that make_art.py wrote, and need rsvg-convert."""

import json
import math
import os
import re
import subprocess
import sys

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
M = json.load(open(os.path.join(ART, "art.json"), encoding="utf-8"))
S = {e["name"]: e for e in M["sprites"]}
PPU, UI = M["pixelsPerUnit"], M["uiScale"]


def nested(name, transform):
    e = S[name]
    text = open(os.path.join(ART, e["svg"]), encoding="utf-8").read().strip()
    vb = re.search(r'viewBox="([^"]+)"', text).group(1)
    inner = re.sub(r"^<svg[^>]*>", "", text)[: -len("</svg>")]
    w, h = canvas_size(e)
    return f'<g transform="{transform}"><svg width="{w}" height="{h}" viewBox="{vb}">{inner}</svg></g>'


def canvas_size(e):
    """The sprite's size at the art's scale: big art is rasterised smaller and says so in its pixelsPerUnit."""
    f = PPU / e.get("pixelsPerUnit", PPU)
    return e["width"] * f, e["height"] * f


def at(name, cx, cy, rot=0.0):
    e = S[name]
    w, h = canvas_size(e)
    px, py = e["pivot"][0] * w, e["pivot"][1] * h
    return nested(name, f"translate({cx} {cy}) rotate({rot}) translate({-px} {-py})")


def world(name, x, y, rot=0.0):
    return at(name, 1280 + x * PPU, 720 - y * PPU, rot)


def ui(name, x, y):
    return at(name, x * UI, y * UI)


def level():
    out = [world("background_meadow", 0, 0), world("house", -6.3, 0), world("turret_base", -6.3, 0)]
    aim = 12.0
    out.append(world("gun_shotgun", -6.3, 0, -aim))
    mx, my = S["gun_shotgun"]["anchors"]["muzzle"]
    c, s = math.cos(math.radians(aim)), math.sin(math.radians(aim))
    out.append(world("flash_shotgun", -6.3 + mx * c - my * s, mx * s + my * c, -aim))
    enemies = [("goblin1_walk_0", 3.2, 1.6), ("goblin1_attack_1", -4.6, 1.6), ("goblin3_walk_1", 1.0, 0.35), ("goblin2_walk_2", 5.8, 0.35),
               ("goblin4_walk_0", 2.4, -0.9), ("goblin3_attack_0", -4.6, -0.9), ("goblin5_block", -1.2, -2.15),
               ("goblin12_attack_1", 4.0, -2.15), ("goblin2_attack_1", -4.6, -3.4), ("goblin11_walk_0", 6.6, -3.4)]
    for name, x, y in sorted(enemies, key=lambda t: -t[2]):  # lower lanes are nearer: drawn later
        out.append(world(name, x, y))
        a = S[name].get("anchors", {})
        if "hat" in a:
            out.append(world("goblin4_hat", x + a["hat"][0], y + a["hat"][1]))
        bx, by = x + a["bar"][0], y + a["bar"][1]
        out.append(world("enemy_bar_frame", bx, by))
        fx, fy = S["enemy_bar_frame"]["anchors"]["fill"]
        out.append(world("enemy_bar_fill", bx + fx, by + fy))
    out += [world("blast_shotgun_1", 1.0, 0.8), world("bullet_uzi", -1.0, 1.0), world("coin_0", 0.0, -1.4), world("heart", 0.7, -1.45),
            world("goblin12_shell_0", 1.5, -1.7), world("crosshair", 5.2, 0.95)]
    out.append(ui("house_bar_frame", 14, 44))
    fx, fy = S["house_bar_frame"]["anchors"]["fill"]
    out.append(ui("house_bar_fill", 14 + fx * 72, 44 - fy * 72))
    out.append(ui("progress_bar_frame", 640, 50))
    sx, _ = S["progress_bar_frame"]["anchors"]["start"]
    ex, _ = S["progress_bar_frame"]["anchors"]["end"]
    out.append(ui("progress_marker", 640 + (sx * 0.6 + ex * 0.4) * 72, 50))
    out += [ui("coin_counter", 960, 44), ui("button_pause", 1222, 50)]
    for i, n in enumerate(["shotgun", "uzi", "m16"]):
        out += [ui("button_" + n, 66 + i * 112, 664), ui("light_on" if i == 0 else "light_off", 102 + i * 112, 624)]
    for i, n in enumerate(["bomb", "fire", "freezer"]):
        out += [ui("button_" + n, 990 + i * 118, 652), ui("badge_count", 1026 + i * 118, 608)]
    out += [ui("ammo_shell", 24 + i * 26, 590) for i in range(6)]
    return 2560, 1440, "".join(out), 0.5


def sheet(pattern):
    x = y = row = 0
    width = 1800
    out = []
    for e in M["sprites"]:
        if not re.search(pattern, e["name"]):
            continue
        w, h = canvas_size(e)
        if x + w > width:
            x, y, row = 0, y + row + 10, 0
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#9fc7a8" stroke="#666"/>')
        out.append(nested(e["name"], f"translate({x} {y})"))
        out.append(f'<circle cx="{x + e["pivot"][0] * w}" cy="{y + e["pivot"][1] * h}" r="3" fill="#f0f"/>')
        x, row = x + w + 10, max(row, h)
    return width, y + row, "".join(out), 1.0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "level":
        w, h, body, zoom = level()
    elif len(sys.argv) == 4 and sys.argv[1] == "sheet":
        w, h, body, zoom = sheet(sys.argv[2])
    else:
        raise SystemExit(__doc__)
    src = sys.argv[-1] + ".svg"
    with open(src, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>')
    subprocess.run(["rsvg-convert", "-z", str(zoom), src, "-o", sys.argv[-1]], check=True)
    os.remove(src)


if __name__ == "__main__":
    main()
