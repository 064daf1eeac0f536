"""Shots and blasts: bullets, the muzzle flash of each gun, the impact blast of each gun (three frames each), the
musket shell's blast and the blasts of the thrown items. Flashes point along +x from their pivot (the muzzle)."""

import math
import random

import palette as P
import sprites
from svg import IN, OUT, circle, ellipse, g, line, path, poly, star_points, tr


def star(cx, cy, n, r_out, r_in, fill, sw=IN + 1, start=-90.0, jitter=None, stroke=P.INK, **kw):
    return poly(star_points(cx, cy, n, r_out, r_in, start, jitter), fill, stroke, sw, **kw)


def puff(cx, cy, r, fill=P.SMOKE_LIGHT, sw=IN, **kw):
    return circle(cx, cy, r, fill, P.INK, sw, **kw)


def cloud(cx, cy, r, fill, rng, n=7, sw=IN + 1, **kw):
    """A lumpy cloud: an outlined ring of circles with the gaps filled."""
    pts = [(cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.55) for a in [i * 2 * math.pi / n + rng.uniform(-0.2, 0.2) for i in range(n)]]
    radii = [r * rng.uniform(0.38, 0.5) for _ in pts]
    out = g(*[circle(x, y, rr, fill, P.INK, sw) for (x, y), rr in zip(pts, radii)])
    fillin = g(*[circle(x, y, rr - sw / 2, fill, None) for (x, y), rr in zip(pts, radii)], circle(cx, cy, r * 0.7, fill, None))
    return g(out, fillin, **kw)


# ----- bullets -----
def bullet_shotgun():
    return g(line(8, 20, 26, 20, P.FIRE_YELLOW, 8, opacity=0.6), circle(28, 20, 8, P.METAL, P.INK, IN + 0.5),
             circle(25.5, 17.5, 2.5, P.METAL_LIGHT, None))


def tracer(length, colour):
    return g(path(f"M4 8 L{length - 12} 4 L{length - 12} 12 Z", colour, None, opacity=0.75),
             path(f"M{length - 22} 8 C{length - 20} 2 {length - 4} 2 {length - 2} 8 C{length - 4} 14 {length - 20} 14 {length - 22} 8 Z",
                  P.FIRE_CORE, P.INK, 2.5))


# ----- muzzle flashes (pivot at the muzzle, pointing +x) -----
def flash_shotgun():
    y = 64
    outer = poly([(8, y - 14), (50, y - 50), (58, y - 22), (112, y - 46), (96, y - 12), (170, y), (96, y + 12), (112, y + 46),
                  (58, y + 22), (50, y + 50), (8, y + 14)], P.FIRE_ORANGE, P.INK, IN + 1)
    mid = poly([(10, y - 9), (46, y - 30), (54, y - 12), (90, y - 24), (80, y - 6), (128, y), (80, y + 6), (90, y + 24),
                (54, y + 12), (46, y + 30), (10, y + 9)], P.FIRE_YELLOW, None)
    core = ellipse(40, y, 30, 11, P.FIRE_CORE, None)
    return g(outer, mid, core)


def flash_uzi():
    y = 40
    outer = poly([(6, y - 8), (34, y - 30), (40, y - 8), (104, y), (40, y + 8), (34, y + 30), (6, y + 8)], P.FIRE_YELLOW, P.INK, IN)
    core = ellipse(30, y, 18, 7, P.FIRE_CORE, None)
    return g(outer, core)


def flash_m16():
    y = 36
    outer = poly([(6, y - 7), (44, y - 12), (56, y - 30), (66, y - 10), (184, y), (66, y + 10), (56, y + 30), (44, y + 12), (6, y + 7)],
                 P.FIRE_ORANGE, P.INK, IN)
    mid = poly([(8, y - 4), (60, y - 6), (140, y), (60, y + 6), (8, y + 4)], P.FIRE_YELLOW, None)
    core = ellipse(40, y, 26, 4.5, P.FIRE_CORE, None)
    return g(outer, mid, core)


# ----- impact blasts (pivot at the centre) -----
def blast_shotgun(frame):
    c = 88.0
    rng = random.Random(3 + frame)
    if frame == 0:
        return g(star(c, c, 10, 60, 30, P.FIRE_ORANGE, jitter=[1, 1, 0.8, 1, 1.1, 1]), star(c, c, 10, 40, 20, P.FIRE_YELLOW, None),
                 circle(c, c, 16, P.FIRE_CORE, None))
    if frame == 1:
        debris = g(*[g(poly([(-5, -4), (6, -5), (4, 5), (-6, 3)], P.DIRT_DARK, P.INK, 2.5),
                       transform=f"translate({c + math.cos(a) * 74:.1f} {c + math.sin(a) * 70:.1f}) rotate({rng.uniform(0, 90):.0f})")
                     for a in [i * 1.1 + 0.3 for i in range(6)]])
        return g(debris, cloud(c, c, 70, P.FIRE_ORANGE, rng, 9), cloud(c, c + 2, 46, P.FIRE_YELLOW, rng, 7, sw=0.01),
                 circle(c - 6, c - 4, 16, P.FIRE_CORE, None))
    return g(cloud(c, c + 4, 66, P.SMOKE_LIGHT, rng, 9, opacity=0.85), cloud(c - 6, c - 4, 38, "#e8e0d8", rng, 6, sw=0.01, opacity=0.85))


def blast_uzi(frame):
    c = 48.0
    if frame == 0:
        return g(star(c, c, 6, 34, 12, P.FIRE_YELLOW, start=-75), circle(c, c, 8, P.FIRE_CORE, None))
    if frame == 1:
        sparks = g(*[line(c + math.cos(a) * 14, c + math.sin(a) * 14, c + math.cos(a) * 36, c + math.sin(a) * 36, P.INK, 8)
                     for a in [i * 1.05 for i in range(6)]],
                   *[line(c + math.cos(a) * 14, c + math.sin(a) * 14, c + math.cos(a) * 36, c + math.sin(a) * 36, P.SPARK_YELLOW, 3.5)
                     for a in [i * 1.05 for i in range(6)]])
        return g(sparks, star(c, c, 5, 20, 9, P.FIRE_ORANGE, start=-60), circle(c, c, 6, P.FIRE_CORE, None))
    return g(puff(c - 8, c + 4, 13, opacity=0.8), puff(c + 9, c - 2, 11, opacity=0.8), puff(c + 2, c + 12, 9, opacity=0.8))


def blast_m16(frame):
    c = 64.0
    if frame == 0:
        return g(star(c, c, 4, 58, 10, P.FIRE_CORE, start=-90), star(c, c, 4, 36, 9, P.FIRE_YELLOW, start=-45), circle(c, c, 10, P.WHITE, None))
    if frame == 1:
        ring = g(circle(c, c, 36, "none", P.INK, 11), circle(c, c, 36, "none", P.FIRE_ORANGE, 5))
        return g(ring, star(c, c, 8, 34, 12, P.FIRE_YELLOW, start=-90), circle(c, c, 9, P.FIRE_CORE, None))
    return g(puff(c - 12, c + 2, 16, opacity=0.8), puff(c + 12, c - 4, 14, opacity=0.8), puff(c + 2, c + 14, 11, opacity=0.8))


def blast_shell(frame):
    c = 80.0
    rng = random.Random(21 + frame)
    if frame == 0:
        return g(star(c, c, 9, 56, 28, P.FIRE_RED, jitter=[1, 1, 0.85]), star(c, c, 9, 36, 18, P.FIRE_YELLOW, None), circle(c, c, 12, P.FIRE_CORE, None))
    if frame == 1:
        return g(cloud(c, c, 62, P.SMOKE, rng, 8), cloud(c, c + 4, 38, P.FIRE_ORANGE, rng, 6, sw=IN), circle(c - 4, c, 12, P.FIRE_YELLOW, None))
    return g(cloud(c, c + 6, 56, P.SMOKE, rng, 8, opacity=0.8), cloud(c - 8, c, 28, P.SMOKE_LIGHT, rng, 5, sw=0.01, opacity=0.8))


def blast_bomb(frame):
    c = 144.0
    rng = random.Random(31 + frame)
    if frame == 0:
        return g(star(c, c, 12, 120, 64, P.FIRE_ORANGE, jitter=[1, 1, 0.85, 1, 1.1]), star(c, c, 12, 84, 44, P.FIRE_YELLOW, None),
                 circle(c, c, 36, P.FIRE_CORE, None))
    if frame == 1:
        return g(cloud(c, c, 128, P.FIRE_RED, rng, 10), cloud(c, c, 92, P.FIRE_ORANGE, rng, 8, sw=IN),
                 cloud(c - 6, c - 4, 54, P.FIRE_YELLOW, rng, 6, sw=0.01), circle(c - 10, c - 8, 20, P.FIRE_CORE, None))
    return g(cloud(c, c + 8, 118, P.SMOKE, rng, 10, opacity=0.85), cloud(c - 10, c, 70, P.SMOKE_LIGHT, rng, 7, sw=0.01, opacity=0.85))


def flame(x, y, s, fill, inner):
    return g(path(f"M{x} {y} C{x - 22 * s} {y} {x - 24 * s} {y - 26 * s} {x - 8 * s} {y - 44 * s} C{x - 6 * s} {y - 30 * s} {x + 2 * s} {y - 28 * s} "
                  f"{x + 4 * s} {y - 58 * s} C{x + 18 * s} {y - 40 * s} {x + 26 * s} {y - 20 * s} {x + 20 * s} {y - 8 * s} "
                  f"C{x + 16 * s} {y} {x + 8 * s} {y} {x} {y} Z", fill, P.INK, IN + 1),
             path(f"M{x + 1 * s} {y - 4 * s} C{x - 10 * s} {y - 4 * s} {x - 10 * s} {y - 18 * s} {x - 2 * s} {y - 26 * s} "
                  f"C{x} {y - 18 * s} {x + 6 * s} {y - 18 * s} {x + 6 * s} {y - 32 * s} C{x + 14 * s} {y - 20 * s} {x + 12 * s} {y - 4 * s} {x + 1 * s} {y - 4 * s} Z",
                  inner, None))


def blast_fire(frame):
    c = 144.0
    rise = [0, -14, -22][frame]
    s = [0.9, 1.25, 1.0][frame]
    flames = g(*[flame(c + dx, c + 60 + dy + rise * (1 if i % 2 else 0.6), s * sz, P.FIRE_ORANGE, P.FIRE_YELLOW)
                 for i, (dx, dy, sz) in enumerate(((-70, 6, 0.8), (70, 4, 0.85), (-36, -6, 1.1), (40, -4, 1.05), (0, -10, 1.4)))])
    base = ellipse(c, c + 62, 96, 20, P.FIRE_RED, P.INK, IN + 1, opacity=0.9)
    return g(base, flames)


def blast_freeze(frame):
    c = 144.0
    s = [0.7, 1.0, 0.95][frame]
    shards = []
    for i, a in enumerate(range(-90, 270, 45)):
        L = (96 if i % 2 == 0 else 70) * s
        shards.append(g(poly([(0, -L), (12 * s, -L * 0.45), (0, 0), (-12 * s, -L * 0.45)], P.ICE_LIGHT, P.INK, IN + 1),
                        line(0, -L * 0.9, 0, -L * 0.2, P.ICE_WHITE, 3), transform=f"translate({c} {c}) rotate({a + 90})"))
    ring = circle(c, c, 60 * s, P.ICE, P.INK, IN + 1, opacity=0.45 if frame < 2 else 0.3)
    core = star(c, c, 6, 34 * s, 16 * s, P.ICE_WHITE, start=-90)
    flakes = g(*[star(c + math.cos(a) * 110 * s, c + math.sin(a) * 100 * s, 6, 9, 4, P.ICE_WHITE, 2.5) for a in (0.4, 1.9, 3.3, 4.7, 5.8)]) if frame else ""
    return g(ring, *shards, core, flakes)


def register():
    sprites.add("bullet_shotgun", "effects", 40, 40, (28, 20), bullet_shotgun(), note="pivot: the ball; flies along +x")
    sprites.add("bullet_uzi", "effects", 48, 16, (44, 8), tracer(48, P.FIRE_YELLOW), note="pivot: the tip; flies along +x")
    sprites.add("bullet_m16", "effects", 72, 16, (68, 8), tracer(72, P.FIRE_ORANGE), note="pivot: the tip; flies along +x")
    sprites.add("flash_shotgun", "effects", 176, 128, (8, 64), flash_shotgun(), note="pivot: the muzzle; points along +x")
    sprites.add("flash_uzi", "effects", 112, 80, (6, 40), flash_uzi(), note="pivot: the muzzle; points along +x")
    sprites.add("flash_m16", "effects", 192, 72, (6, 36), flash_m16(), note="pivot: the muzzle; points along +x")
    for kind in ("shotgun", "uzi", "m16", "shell", "bomb", "fire", "freeze"):
        # an effect shows for 0.8 s; its three frames fill that time
        sprites.animation(f"blast_{kind}", [f"blast_{kind}_{i}" for i in range(3)], round(0.8 / 3, 3), False)
    for i in range(3):
        sprites.add(f"blast_shotgun_{i}", "effects", 176, 176, (88, 88), blast_shotgun(i))
        sprites.add(f"blast_uzi_{i}", "effects", 96, 96, (48, 48), blast_uzi(i))
        sprites.add(f"blast_m16_{i}", "effects", 128, 128, (64, 64), blast_m16(i))
        sprites.add(f"blast_shell_{i}", "effects", 160, 160, (80, 80), blast_shell(i))
        sprites.add(f"blast_bomb_{i}", "effects", 320, 320, (160, 160), g(blast_bomb(i), transform=tr(16, 16)))
        sprites.add(f"blast_fire_{i}", "effects", 288, 288, (144, 144), blast_fire(i))
        sprites.add(f"blast_freeze_{i}", "effects", 288, 288, (144, 144), blast_freeze(i))
