"""The level background: sky, hills and five dirt lanes running from the right edge to the house yard.
Drawn on the 1280x720 reference canvas (72 px per world unit, y = 0 at the centre line) and rasterised at 2x."""

import math
import random

import palette as P
import sprites
from svg import circle, ellipse, g, line, path, poly, rect, tr

W, H = 1280, 720
UNIT = 72.0
LINE = 2.6  # outline width on this 1x canvas (5.2 px at 2x, a touch under the sprites' 6 so they stand out)
LANE_Y = [1.6, 0.35, -0.9, -2.15, -3.4]  # world heights of the lanes' walking lines, lane 1 first
YARD_X = 262.0  # the lanes end in the yard in front of the house wall


def wy(y):
    return H / 2 - y * UNIT


def wobble(rng, x0, x1, y, amp, step=26.0):
    pts = []
    x = x0
    while x < x1:
        pts.append((x, y + rng.uniform(-amp, amp)))
        x += step * rng.uniform(0.7, 1.3)
    pts.append((x1, y + rng.uniform(-amp, amp)))
    return pts


def smooth(pts):
    """A Catmull-Rom curve through the points, as SVG cubic segments."""
    d = f"M{pts[0][0]:.1f} {pts[0][1]:.1f}"
    for i in range(len(pts) - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < len(pts) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d


def cloud(x, y, s):
    puffs = [(-40, 4, 22), (-14, -10, 30), (18, -6, 26), (44, 6, 18), (0, 8, 24)]
    outline = g(*[circle(x + dx * s, y + dy * s, r * s, P.CLOUD, P.INK_SOFT, LINE * 2) for dx, dy, r in puffs])
    fill = g(*[circle(x + dx * s, y + dy * s, r * s, P.CLOUD, None) for dx, dy, r in puffs])
    shade = ellipse(x, y + 18 * s, 52 * s, 7 * s, P.CLOUD_SHADE, None)
    return g(outline, fill, shade)


def tree(x, y, s, colour=P.TREE):
    trunk = rect(x - 5 * s, y - 8 * s, 10 * s, 22 * s, P.WOOD_DARK, P.INK_SOFT, LINE, rx=2)
    crown = g(circle(x, y - 26 * s, 22 * s, colour, P.INK_SOFT, LINE), circle(x - 14 * s, y - 14 * s, 15 * s, colour, P.INK_SOFT, LINE),
              circle(x + 14 * s, y - 14 * s, 15 * s, colour, P.INK_SOFT, LINE))
    fill = g(circle(x, y - 26 * s, 22 * s - LINE / 2, colour, None), circle(x - 14 * s, y - 14 * s, 15 * s - LINE / 2, colour, None),
             circle(x + 14 * s, y - 14 * s, 15 * s - LINE / 2, colour, None))
    light = circle(x - 7 * s, y - 33 * s, 7 * s, "#6cb752", None)
    return g(trunk, crown, fill, light)


def bush(x, y, s, colour=P.GRASS_DARK):
    puffs = [(-16, 0, 12), (0, -8, 15), (16, 0, 12)]
    out = g(*[circle(x + dx * s, y + dy * s, r * s, colour, P.INK_SOFT, LINE) for dx, dy, r in puffs])
    fill = g(*[circle(x + dx * s, y + dy * s, r * s - LINE / 2, colour, None) for dx, dy, r in puffs],
             rect(x - 16 * s, y - 2 * s, 32 * s, 12 * s, colour, None))
    base = path(f"M{x - 28 * s} {y + 8 * s} L{x + 28 * s} {y + 8 * s}", "none", P.INK_SOFT, LINE)
    dots = g(circle(x - 6 * s, y - 10 * s, 2.6 * s, P.FLOWER_RED, None), circle(x + 10 * s, y - 3 * s, 2.6 * s, P.FLOWER_WHITE, None))
    return g(out, fill, base, dots)


def tuft(x, y, s=1.0, colour=P.GRASS_DARK):
    return path(f"M{x - 7 * s} {y} L{x - 4 * s} {y - 9 * s} L{x - 1 * s} {y - 2 * s} L{x + 2 * s} {y - 12 * s} L{x + 4 * s} {y - 2 * s} "
                f"L{x + 8 * s} {y - 8 * s} L{x + 8 * s} {y}", colour, None)


def flower(x, y, colour):
    petals = g(*[circle(x + 3.2 * math.cos(a), y + 3.2 * math.sin(a), 2.6, colour, None) for a in (0, 1.26, 2.51, 3.77, 5.03)])
    return g(line(x, y, x, y + 8, P.GRASS_DARK, 1.8), petals, circle(x, y, 1.8, P.FLOWER_YELLOW, None))


def stone(x, y, s, rng):
    w, h = 9 * s * rng.uniform(0.8, 1.3), 6 * s * rng.uniform(0.8, 1.2)
    return g(ellipse(x, y, w, h, P.STONE, P.INK_SOFT, LINE * 0.8), ellipse(x - w * 0.25, y - h * 0.3, w * 0.45, h * 0.3, P.STONE_LIGHT, None))


def lane(rng, index):
    """One dirt lane: its walking line is where the enemies' feet go."""
    y = wy(LANE_Y[index])
    half = 20 + index * 2.2  # nearer lanes look a little wider
    top = wobble(rng, YARD_X - 20, W + 30, y - half, 2.5)
    bottom = wobble(rng, YARD_X - 20, W + 30, y + half * 0.85, 2.5)
    d = smooth(top) + " L" + " L".join(f"{x:.1f} {yy:.1f}" for x, yy in [(W + 30, y + half)]) + " " + smooth(bottom[::-1])[1:].replace(
        "M", "L", 1) + " Z"
    body = path(d, P.DIRT, P.INK_SOFT, LINE)
    rim = path(smooth(wobble(rng, YARD_X, W + 30, y + half * 0.85 - 4, 1.2)), "none", P.DIRT_DARK, 4)
    light = path(smooth(wobble(rng, YARD_X, W + 30, y - half + 5, 1.0)), "none", P.DIRT_LIGHT, 3.5)
    ruts = g(
        path(smooth(wobble(rng, YARD_X + 20, W + 30, y - half * 0.3, 1.0, 40)), "none", P.DIRT_DARK, 1.6, opacity=0.55),
        path(smooth(wobble(rng, YARD_X + 20, W + 30, y + half * 0.35, 1.0, 40)), "none", P.DIRT_DARK, 1.6, opacity=0.55),
    )
    pebbles = []
    for _ in range(9):
        px = rng.uniform(YARD_X + 40, W - 10)
        py = y + rng.uniform(-half * 0.6, half * 0.6)
        pebbles.append(ellipse(px, py, rng.uniform(2, 3.5), rng.uniform(1.4, 2.2), P.DIRT_DARK, None))
    return g(body, rim, light, ruts, *pebbles)


def grass_details(rng, y0, y1):
    out = []
    for _ in range(14):
        x = rng.uniform(YARD_X + 30, W - 10)
        y = rng.uniform(y0, y1)
        out.append(tuft(x, y, rng.uniform(0.7, 1.1)))
    for _ in range(6):
        x = rng.uniform(YARD_X + 30, W - 10)
        y = rng.uniform(y0, y1)
        out.append(flower(x, y, rng.choice([P.FLOWER_RED, P.FLOWER_WHITE, P.FLOWER_YELLOW])))
    return g(*out)


def background():
    rng = random.Random(7)
    defs = (
        f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{P.SKY_TOP}"/>'
        f'<stop offset="1" stop-color="{P.SKY_LOW}"/></linearGradient>'
    )
    sky = rect(0, 0, W, 200, "url(#sky)", None)
    sun = g(circle(1130, 58, 40, "#fff2a8", None, opacity=0.6), circle(1130, 58, 28, "#fff6c9", P.INK_SOFT, LINE))
    clouds = g(cloud(420, 56, 1.0), cloud(760, 92, 0.75), cloud(980, 40, 0.85), cloud(170, 110, 0.6))
    far = path(smooth([(-20, 150), (120, 120), (300, 138), (470, 112), (640, 134), (820, 108), (1000, 130), (1160, 112), (1300, 128)])
               + " L1300 220 L-20 220 Z", P.HILL_FAR, P.INK_SOFT, LINE)
    near = path(smooth([(-20, 176), (180, 160), (380, 172), (560, 152), (760, 168), (960, 150), (1140, 166), (1300, 156)])
                + " L1300 230 L-20 230 Z", P.HILL_NEAR, P.INK_SOFT, LINE)
    trees = g(*[tree(x, y, s, c) for x, y, s, c in
                ((540, 150, 0.8, P.TREE), (600, 156, 0.65, P.TREE_DARK), (880, 146, 0.75, P.TREE), (1210, 150, 0.9, P.TREE_DARK),
                 (1250, 160, 0.7, P.TREE), (330, 160, 0.6, P.TREE))])
    field_top = 196.0
    field = rect(0, field_top, W, H - field_top, P.GRASS, None)
    edge = path(smooth(wobble(rng, -10, W + 10, field_top, 2.5, 30)), "none", P.INK_SOFT, LINE)
    # lighter mown stripes behind each lane make the rows read as rows
    stripes = []
    for i, ly in enumerate(LANE_Y):
        y = wy(ly)
        stripes.append(rect(0, y - 44, W, 88, P.GRASS_LIGHT if i % 2 == 0 else P.GRASS, None))
    bushes = g(*[bush(x, field_top + 4, s) for x, s in ((420, 0.9), (700, 1.1), (1040, 0.95), (1180, 0.8))])
    gaps = []
    for i in range(len(LANE_Y) - 1):
        gaps.append(grass_details(rng, wy(LANE_Y[i]) + 26, wy(LANE_Y[i + 1]) - 26))
    gaps.append(grass_details(rng, wy(LANE_Y[0]) - 38, wy(LANE_Y[0]) - 26))
    gaps.append(grass_details(rng, wy(LANE_Y[-1]) + 32, H - 6))
    lanes = g(*[lane(rng, i) for i in range(len(LANE_Y))])
    stones = g(*[stone(rng.uniform(YARD_X + 60, W - 20), wy(LANE_Y[i]) + rng.choice([-1, 1]) * 34, 1.0, rng)
                 for i in range(5) for _ in range(2)])
    yard = yard_ground(rng)
    bottom = g(path(smooth(wobble(rng, -10, W + 10, H - 22, 3, 40)) + f" L{W + 10} {H + 5} L-10 {H + 5} Z", P.GRASS_DARK, P.INK_SOFT, LINE))
    body = g(sky, sun, clouds, far, trees, near, field, *stripes, edge, bushes, *gaps, stones, lanes, yard, bottom)
    return body, defs


def yard_ground(rng):
    """Packed earth in front of the house, where the lanes end and the goblins stand to attack, and a strip of
    garden behind the house on the left edge."""
    x0, x1 = 120.0, YARD_X + 40
    top, bot = wy(LANE_Y[0]) - 62, wy(LANE_Y[-1]) + 54
    edge = wobble(rng, top, bot, x1, 4, 34)
    d = f"M{x0} {top} L{edge[0][1]:.1f} {top} " + " ".join(f"L{x:.1f} {y:.1f}" for y, x in edge) + f" L{x0} {bot} Z"
    ground = path(d, P.DIRT_LIGHT, P.INK_SOFT, LINE)
    scuffs = g(*[ellipse(rng.uniform(YARD_X - 4, x1 - 16), rng.uniform(top + 20, bot - 20), rng.uniform(8, 14), rng.uniform(3, 5),
                         P.DIRT, None) for _ in range(16)])
    flat = g(*[ellipse(rng.uniform(YARD_X, x1 - 14), rng.uniform(top + 20, bot - 20), 7, 4.5, P.STONE_LIGHT, P.INK_SOFT, 1.6)
               for _ in range(7)])
    hedge = g(*[bush(rng.uniform(14, 60), y, rng.uniform(0.8, 1.05), P.GRASS_DARK if i % 2 else P.TREE) for i, y in
                enumerate(range(230, 680, 64))])
    posies = g(*[flower(rng.uniform(8, 70), rng.uniform(210, 690), rng.choice([P.FLOWER_RED, P.FLOWER_WHITE, P.FLOWER_YELLOW]))
                 for _ in range(14)])
    return g(ground, scuffs, flat, hedge, posies)


def register():
    body, defs = background()
    sprites.add("background_meadow", "world", W * 2, H * 2, (W, H), body, view=(0, 0, W, H), defs=defs,
                note="the level backdrop: 17.78 x 10 units, centred on the origin; lanes at y 1.6, 0.35, -0.9, -2.15, -3.4")
