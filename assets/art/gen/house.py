"""The player's house on the left edge: a long cottage seen from above and in front, its stone wall facing the
lanes, a round stone tower in the middle that carries the turret, and its near gable with the door.
Canvas px are 2x (144 per world unit); the canvas spans world x -7.75 .. -5.083 and y 2.95 .. -4.383."""

import random

import palette as P
import sprites
from svg import IN, OUT, circle, ellipse, g, line, path, poly, rect, tr

W, H = 400, 1064
X0, Y0 = -7.75, 2.95  # world position of the drawing's top-left corner
PPU = 144.0
MARGIN = 16.0  # the canvas starts this far left of the drawing, so that the eaves' outline is not cut
MOUNT = ((-6.3 - X0) * PPU, (Y0 - 0.0) * PPU)  # the turret's swivel: the house's pivot, in drawing px


def cy(world_y):
    return (Y0 - world_y) * PPU


LANES = [cy(y) for y in (1.6, 0.35, -0.9, -2.15, -3.4)]

ROOF_L, ROOF_R, RIDGE = 22.0, 300.0, 160.0
ROOF_TOP, EAVE, APEX = 74.0, 830.0, 716.0
WALL_X0, WALL_X1 = 300.0, 370.0  # the stone wall along the lane side
BOTTOM = 1030.0


def wall(rng):
    """Big rounded stones stacked along the lane side; goblins strike at its face."""
    top, bot = 120.0, BOTTOM
    body = path(f"M{WALL_X0} {top} L{WALL_X1 - 6} {top + 4} C{WALL_X1 + 2} {top + 6} {WALL_X1 + 4} {top + 14} {WALL_X1 + 2} {top + 24} "
                f"L{WALL_X1 + 4} {bot - 10} C{WALL_X1 + 4} {bot} {WALL_X1 - 4} {bot + 4} {WALL_X1 - 12} {bot + 4} L{WALL_X0} {bot + 4} Z",
                P.STONE_DARK)
    stones = []
    y = top + 8
    row = 0
    while y < bot - 10:
        h = rng.uniform(30, 40)
        x = WALL_X0 + 4 + (row % 2) * 12
        while x < WALL_X1 - 10:
            w = rng.uniform(28, 40)
            w = min(w, WALL_X1 - 2 - x)
            if w > 10:
                stones.append(rect(x, y, w - 3, h - 3, rng.choice([P.STONE, P.STONE, P.STONE_LIGHT]), P.INK, IN, rx=9))
                stones.append(path(f"M{x + 6} {y + 7} q{(w - 3) * 0.35} -4 {(w - 3) * 0.65} 0", "none", "#e6e0d3", 3))
            x += w
        y += h
        row += 1
    moss = g(*[ellipse(WALL_X0 + rng.uniform(8, 60), rng.uniform(top + 40, bot - 40), rng.uniform(6, 11), 4, "#8bb45a", None,
                       opacity=0.9) for _ in range(9)])
    base = path(f"M{WALL_X0 - 4} {bot + 4} L{WALL_X1 + 6} {bot + 4}", "none", P.INK, OUT)
    return g(body, *stones, moss, base)


def side_wall():
    """The plaster wall under the right eave, with a shuttered window facing each lane."""
    top, bot = 110.0, EAVE + 30
    body = rect(ROOF_R - 34, top, 40, bot - top, P.PLASTER_SHADE, P.INK, OUT)
    beams = g(*[line(ROOF_R - 34, y, ROOF_R + 6, y, P.WOOD_DARK, 7) for y in range(int(top) + 60, int(bot), 120)])
    wins = []
    for ly in LANES[:4]:
        y = ly - 70
        wins.append(rect(ROOF_R - 24, y, 22, 40, P.GLASS_LIT, P.INK, IN + 0.5, rx=4))
        wins.append(line(ROOF_R - 13, y + 2, ROOF_R - 13, y + 38, P.WOOD_DARK, 3))
    return g(body, beams, *wins)


def roof(rng):
    outline = [(ROOF_L, ROOF_TOP + 24), (ROOF_L + 20, ROOF_TOP), (ROOF_R - 20, ROOF_TOP), (ROOF_R + 10, ROOF_TOP + 24),
               (ROOF_R + 10, EAVE), (RIDGE, APEX), (ROOF_L - 10, EAVE)]
    left = poly([(ROOF_L - 10, EAVE), (ROOF_L, ROOF_TOP + 24), (ROOF_L + 20, ROOF_TOP), (RIDGE, ROOF_TOP), (RIDGE, APEX)], P.ROOF_DARK, None)
    right = poly([(RIDGE, ROOF_TOP), (ROOF_R - 20, ROOF_TOP), (ROOF_R + 10, ROOF_TOP + 24), (ROOF_R + 10, EAVE), (RIDGE, APEX)], P.ROOF, None)
    tiles = []
    y = ROOF_TOP + 34
    while y < EAVE - 10:
        # the near end of the roof narrows into the gable, so the tile rows stop at the eave lines
        for x0, x1, colour in ((ROOF_L + 4, RIDGE, "#82291d"), (RIDGE, ROOF_R + 6, P.ROOF_DARK)):
            lo, hi = x0, x1
            if y > APEX:
                t = (y - APEX) / (EAVE - APEX)
                if x1 == RIDGE:
                    lo = RIDGE - (RIDGE - x0) * t
                else:
                    hi = RIDGE + (x1 - RIDGE) * t
            if hi - lo > 12:
                scallops = "".join(f" q{9} 10 {18} 0" for _ in range(int((hi - lo) / 18)))
                tiles.append(path(f"M{lo} {y}{scallops}", "none", colour, 4.5))
        y += 34
    shine = g(*[line(RIDGE + 30, y, RIDGE + 30, y + 90, P.ROOF_LIGHT, 6) for y in (150, 420)])
    ridge = g(line(RIDGE, ROOF_TOP - 4, RIDGE, APEX + 6, P.INK, 22), line(RIDGE, ROOF_TOP - 2, RIDGE, APEX + 4, P.WOOD_DARK, 12))
    edge = poly(outline, "none")
    return g(left, right, *tiles, shine, ridge, edge)


def chimney():
    x, y = 70.0, 168.0
    body = path(f"M{x} {y} L{x + 46} {y} L{x + 46} {y + 62} L{x} {y + 62} Z", P.STONE)
    bricks = g(line(x, y + 20, x + 46, y + 20, P.STONE_DARK, 3), line(x, y + 40, x + 46, y + 40, P.STONE_DARK, 3),
               line(x + 22, y, x + 22, y + 20, P.STONE_DARK, 3), line(x + 12, y + 20, x + 12, y + 40, P.STONE_DARK, 3))
    top = rect(x - 6, y - 12, 58, 16, P.STONE_DARK, P.INK, OUT, rx=4)
    hole = ellipse(x + 23, y - 4, 18, 5, P.INK, None)
    smoke = g(circle(x + 30, y - 34, 14, "#eee8e2", P.INK, IN), circle(x + 48, y - 62, 11, "#eee8e2", P.INK, IN),
              circle(x + 70, y - 82, 8, "#eee8e2", P.INK, IN))
    return g(body, bricks, top, hole, smoke)


def dormer(y):
    x = RIDGE + 40
    return g(
        poly([(x, y), (x + 70, y), (x + 86, y + 24), (x + 70, y + 48), (x, y + 48)], P.ROOF_DARK),
        rect(x + 12, y + 8, 46, 32, P.PLASTER, P.INK, IN, rx=3),
        rect(x + 20, y + 12, 30, 24, P.GLASS_LIT, P.INK, IN, rx=4),
        line(x + 35, y + 12, x + 35, y + 36, P.WOOD_DARK, 3),
    )


def tower(rng):
    """The round stone tower top that the turret stands on."""
    mx, my = MOUNT
    r = 108.0
    shadow = ellipse(mx + 10, my + 22, r + 6, r * 0.9, P.INK, None, opacity=0.25)
    ring = ellipse(mx, my + 8, r, r * 0.88, P.STONE)
    floor = ellipse(mx, my + 8, r - 26, (r - 26) * 0.86, P.WOOD)
    planks = g(*[line(mx + dx, my + 8 - 70, mx + dx, my + 8 + 70, P.WOOD_DARK, 3) for dx in (-48, -16, 16, 48)])
    floor_clip = g(planks)
    merlons = []
    import math

    for i in range(10):
        a = math.radians(i * 36 + 18)
        px, py = mx + math.cos(a) * (r - 12), my + 8 + math.sin(a) * (r - 12) * 0.88
        merlons.append(rect(px - 15, py - 13, 30, 26, P.STONE_LIGHT, P.INK, IN + 1, rx=6))
    inner = ellipse(mx, my + 8, r - 26, (r - 26) * 0.86, "none", P.INK, IN + 1)
    rim = ellipse(mx, my + 8, r, r * 0.88, "none")
    clip = f'<clipPath id="floor"><ellipse cx="{mx}" cy="{my + 8}" rx="{r - 27}" ry="{(r - 27) * 0.86}"/></clipPath>'
    return g(shadow, ring, floor, g(floor_clip, clip_path="url(#floor)"), inner, rim, *merlons), clip


def gable():
    """The near end of the house: plaster and beams, a lit window, the door and a flower box."""
    top = EAVE
    wall_pts = [(ROOF_L - 4, EAVE - 4), (RIDGE, APEX + 14), (ROOF_R + 4, EAVE - 4), (ROOF_R + 4, BOTTOM), (ROOF_L - 4, BOTTOM)]
    body = poly(wall_pts, P.PLASTER)
    beams = g(
        line(ROOF_L, EAVE + 4, ROOF_R, EAVE + 4, P.WOOD_DARK, 10),
        line(ROOF_L + 6, EAVE, ROOF_L + 6, BOTTOM, P.WOOD_DARK, 10),
        line(ROOF_R - 2, EAVE, ROOF_R - 2, BOTTOM, P.WOOD_DARK, 10),
        line(RIDGE, APEX + 20, RIDGE, EAVE, P.WOOD_DARK, 8),
        line(RIDGE - 60, EAVE - 40, RIDGE, APEX + 26, P.WOOD_DARK, 7),
        line(RIDGE + 60, EAVE - 40, RIDGE, APEX + 26, P.WOOD_DARK, 7),
    )
    attic = g(circle(RIDGE, EAVE - 46, 16, P.GLASS_LIT, P.INK, IN + 1), line(RIDGE - 16, EAVE - 46, RIDGE + 16, EAVE - 46, P.WOOD_DARK, 3))
    door = g(path(f"M{RIDGE + 18} {BOTTOM} L{RIDGE + 18} {EAVE + 70} C{RIDGE + 18} {EAVE + 34} {RIDGE + 92} {EAVE + 34} {RIDGE + 92} {EAVE + 70} "
                  f"L{RIDGE + 92} {BOTTOM} Z", P.WOOD),
             line(RIDGE + 42, EAVE + 52, RIDGE + 42, BOTTOM - 4, P.WOOD_DARK, 3.5),
             line(RIDGE + 68, EAVE + 52, RIDGE + 68, BOTTOM - 4, P.WOOD_DARK, 3.5),
             circle(RIDGE + 80, EAVE + 120, 5, P.GOLD, P.INK, 2.5))
    window = g(rect(ROOF_L + 34, EAVE + 48, 78, 64, P.GLASS_LIT, P.INK, OUT, rx=6),
               line(ROOF_L + 73, EAVE + 50, ROOF_L + 73, EAVE + 110, P.WOOD_DARK, 4),
               line(ROOF_L + 36, EAVE + 80, ROOF_L + 110, EAVE + 80, P.WOOD_DARK, 4),
               rect(ROOF_L + 28, EAVE + 112, 90, 18, P.WOOD, P.INK, IN + 1, rx=3),
               *[circle(ROOF_L + 40 + i * 16, EAVE + 108, 7, c, P.INK, 2.5) for i, c in
                 enumerate([P.FLOWER_RED, P.FLOWER_YELLOW, P.FLOWER_RED, P.FLOWER_WHITE, P.FLOWER_RED])])
    step = rect(RIDGE + 8, BOTTOM - 6, 96, 16, P.STONE, P.INK, IN + 1, rx=4)
    outline = poly(wall_pts, "none")
    eave = g(line(ROOF_L - 14, EAVE + 2, RIDGE, APEX - 6, P.INK, 20), line(ROOF_L - 12, EAVE, RIDGE, APEX - 4, P.WOOD, 10),
             line(ROOF_R + 14, EAVE + 2, RIDGE, APEX - 6, P.INK, 20), line(ROOF_R + 12, EAVE, RIDGE, APEX - 4, P.WOOD, 10))
    return g(body, beams, attic, window, door, outline, eave, step)


def house():
    rng = random.Random(11)
    shadow = rect(ROOF_L + 10, ROOF_TOP + 40, WALL_X1 - ROOF_L, BOTTOM - ROOF_TOP - 20, P.INK, None, opacity=0.18, rx=20)
    tower_body, clip = tower(rng)
    body = g(shadow, side_wall(), wall(rng), roof(rng), dormer(200), dormer(600), chimney(), gable(), tower_body)
    return body, clip


def register():
    body, clip = house()
    sprites.add("house", "world", W, H, (MOUNT[0] + MARGIN, MOUNT[1]), g(body, transform=tr(MARGIN, 0)), defs=clip,
                note="pivot: the turret's swivel on the tower; place the house at (-6.3, 0)")
