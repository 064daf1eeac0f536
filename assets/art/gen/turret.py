"""The turret on the house tower: a sandbagged swivel base, the three guns that turn on it, and the indicator
lights of the chosen gun. Guns are drawn side-on pointing right (+x); they turn about their swivel (the pivot)."""

import palette as P
import sprites
from svg import IN, OUT, circle, ellipse, g, line, path, poly, rect, tr


def sandbag(x, y, w, h, shade=False):
    fill = "#d8c08a" if not shade else "#c4a96f"
    return g(rect(x - w / 2, y - h / 2, w, h, fill, P.INK, IN + 1, rx=h / 2),
             path(f"M{x - w * 0.3} {y - h * 0.15} q{w * 0.3} -{h * 0.2} {w * 0.6} 0", "none", "#efdcae", 3))


def base():
    """192 x 176 px; pivot (96, 84) is the swivel top where the gun sits."""
    cx, cy = 96.0, 100.0
    import math

    back = []
    front = []
    for i in range(12):
        a = math.radians(i * 30)
        x, y = cx + math.cos(a) * 70, cy + math.sin(a) * 50
        (back if math.sin(a) < 0 else front).append(sandbag(x, y, 46, 26, shade=math.sin(a) < 0))
    floor = ellipse(cx, cy, 66, 46, P.WOOD_DARK)
    post = g(rect(cx - 14, 84, 28, 36, P.GUNMETAL, P.INK, OUT, rx=4), ellipse(cx, 120, 26, 9, P.GUNMETAL_DARK, P.INK, IN + 1),
             line(cx - 6, 88, cx - 6, 116, P.GUNMETAL_LIGHT, 3.5))
    plate = ellipse(cx, 84, 22, 9, P.GUNMETAL_LIGHT, P.INK, IN + 1)
    return g(ellipse(cx + 4, cy + 10, 92, 66, P.INK, None, opacity=0.2), *back, floor, post, plate, *front)


def yoke():
    """The swivel fork that every gun sits in; drawn around the gun's pivot at the origin."""
    return g(rect(-12, -6, 24, 30, P.GUNMETAL_DARK, P.INK, IN + 1, rx=4), circle(0, 0, 10, P.GUNMETAL_LIGHT, P.INK, IN + 1),
             circle(0, 0, 3.5, P.INK, None))


def shotgun():
    """A pump shotgun: wooden stock and fore-end, one fat barrel over the magazine tube. Muzzle at (150, -6)."""
    stock = path("M-84 -4 L-40 -14 L-26 -14 L-26 8 L-44 10 L-84 26 C-92 26 -94 -2 -84 -4 Z", P.WOOD)
    grain = path("M-78 6 q18 -6 36 -10", "none", P.WOOD_LIGHT, 3.5)
    receiver = rect(-30, -18, 56, 28, P.GUNMETAL, P.INK, OUT, rx=5)
    port = rect(-14, -12, 22, 8, P.GUNMETAL_DARK, P.INK, 2.5, rx=2)
    trigger = path("M-16 10 q2 14 14 14 L2 10", "none", P.INK, 4)
    tube = rect(22, -2, 118, 12, P.GUNMETAL_LIGHT, P.INK, IN + 1, rx=5)
    barrel = rect(22, -16, 132, 16, P.GUNMETAL_LIGHT, P.INK, OUT, rx=4)
    shine = line(30, -11, 146, -11, "#9aa3ac", 3.5)
    pump = rect(54, -4, 52, 20, P.WOOD, P.INK, OUT, rx=6)
    ribs = g(*[line(x, -1, x, 13, P.WOOD_DARK, 3) for x in (64, 74, 84, 94)])
    sight = rect(144, -22, 8, 7, P.GOLD, P.INK, 2.5, rx=2)
    return g(stock, grain, trigger, tube, barrel, shine, receiver, port, pump, ribs, sight, yoke())


def uzi():
    """A stubby machine pistol: boxy body, perforated barrel jacket, magazine down the grip. Muzzle at (104, -8)."""
    stock = g(line(-70, -10, -30, -10, P.INK, 12), line(-70, -10, -30, -10, P.GUNMETAL_LIGHT, 5),
              line(-70, -10, -70, 14, P.INK, 12), line(-70, -10, -70, 14, P.GUNMETAL_LIGHT, 5))
    body = rect(-36, -22, 96, 30, P.GUNMETAL_DARK, P.INK, OUT, rx=6)
    top = line(-28, -16, 52, -16, P.GUNMETAL_LIGHT, 4)
    grip = path("M-2 6 L18 6 L16 52 L-4 52 Z", P.GUNMETAL)
    mag = rect(0, 40, 14, 30, P.GUNMETAL_DARK, P.INK, IN + 1, rx=3)
    jacket = rect(58, -16, 40, 18, P.GUNMETAL, P.INK, OUT, rx=4)
    holes = g(*[circle(x, -7, 3, P.INK, None) for x in (68, 78, 88)])
    muzzle = rect(96, -13, 10, 12, P.GUNMETAL_DARK, P.INK, IN, rx=2)
    cocking = circle(34, -24, 5, P.GUNMETAL_LIGHT, P.INK, 2.5)
    trigger = path("M-14 8 q2 12 12 12", "none", P.INK, 4)
    return g(stock, trigger, grip, mag, body, top, jacket, holes, muzzle, cocking, yoke())


def m16():
    """A long rifle: fixed stock, carry handle, curved magazine, triangular front sight. Muzzle at (182, -8)."""
    stock = path("M-92 -12 L-40 -16 L-40 8 L-92 22 C-98 20 -98 -10 -92 -12 Z", P.GUNMETAL_DARK)
    pad = rect(-98, -12, 9, 34, P.GUNMETAL, P.INK, IN, rx=2)
    receiver = rect(-44, -20, 92, 28, P.GUNMETAL, P.INK, OUT, rx=4)
    handle = path("M-26 -20 L-22 -38 L34 -38 L38 -20", P.GUNMETAL_DARK)
    handle_hole = rect(-14, -32, 40, 8, P.GUNMETAL_LIGHT, None, rx=3)
    grip = path("M-10 6 L6 6 L0 40 L-16 38 Z", P.GUNMETAL_DARK)
    mag = path("M14 6 L34 6 C38 22 40 36 46 48 L28 54 C22 40 18 24 14 6 Z", P.GUNMETAL_DARK)
    guard = rect(46, -16, 70, 22, P.GUNMETAL_DARK, P.INK, OUT, rx=7)
    vents = g(*[line(x, -10, x, 0, P.GUNMETAL_LIGHT, 3) for x in (58, 70, 82, 94, 106)])
    barrel = rect(114, -12, 66, 9, P.GUNMETAL, P.INK, IN + 1, rx=2)
    sight = poly([(116, -14), (124, -34), (132, -14)], P.GUNMETAL_DARK, P.INK, IN + 1)
    flash_hider = rect(176, -14, 10, 13, P.GUNMETAL_DARK, P.INK, IN, rx=2)
    shine = line(-36, -12, 40, -12, P.GUNMETAL_LIGHT, 3.5)
    return g(stock, pad, grip, mag, receiver, shine, handle, handle_hole, guard, vents, barrel, sight, flash_hider, yoke())


def light(on):
    """A round indicator lamp in a metal bezel, 48 x 48 px."""
    c = 24.0
    glow = circle(c, c, 22, "#c9ff9e", None, opacity=0.55) if on else ""
    bezel = circle(c, c, 16, P.METAL_DARK, P.INK, IN + 1)
    lens = circle(c, c, 11, "#5fe04a" if on else "#4a5a48", P.INK, 2.5)
    shine = circle(c - 4, c - 4, 3.5, "#f2ffe8" if on else "#7d8c7a", None)
    return g(glow, bezel, lens, shine)


GUNS = (("gun_shotgun", shotgun, (150, -6)), ("gun_uzi", uzi, (106, -8)), ("gun_m16", m16, (186, -8)))


def register():
    k = 1.2  # the turret is the player's piece: drawn a size up from the goblins
    sprites.add("turret_base", "world", 240, 216, (120, 101), g(base(), transform=f"translate(120 101) scale({k}) translate(-96 -84)"),
                note="pivot: the swivel top; place at the house pivot (-6.3, 0)")
    for name, draw, (mx, my) in GUNS:
        px, py = 124, 76
        sprites.add(name, "world", 368, 176, (px, py), g(draw(), transform=f"translate({px} {py}) scale({k})"),
                    {"muzzle": (px + mx * k, py + my * k)},
                    note="points along +x; pivot: the swivel; the muzzle anchor is where its flash goes")
    sprites.add("light_on", "world", 48, 48, (24, 24), light(True), note="indicator of the chosen gun, lit")
    sprites.add("light_off", "world", 48, 48, (24, 24), light(False), note="indicator of the chosen gun, dark")
