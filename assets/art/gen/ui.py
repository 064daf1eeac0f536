"""Interface art for the level canvas, at 2x the 1280x720 reference: buttons, bars, the coin counter, pickups and
the panels (pause, revive offer, rip, win, game over). No text is drawn here: labels and titles come from the
game's font, placed over the text-free shapes."""

import math

import palette as P
import sprites
import turret
from svg import IN, OUT, circle, ellipse, g, line, path, poly, rect, star_points, tr, sc, rot

BTN_OUT = 7.0  # buttons and panels carry a slightly heavier rim than the field sprites


# ----- small icons -----
def coin_face(cx, cy, r, squeeze=1.0):
    return g(
        ellipse(cx, cy + r * 0.1, r * squeeze, r, P.GOLD_DARK),
        ellipse(cx, cy, r * squeeze, r, P.GOLD),
        ellipse(cx, cy, r * 0.68 * squeeze, r * 0.68, "none", P.GOLD_DARK, 4),
        path(f"M{cx - r * 0.45 * squeeze} {cy - r * 0.3} q{r * 0.15 * squeeze} {-r * 0.3} {r * 0.45 * squeeze} {-r * 0.38}", "none", P.GOLD_LIGHT, 5),
        rect(cx - r * 0.12 * squeeze, cy - r * 0.36, r * 0.24 * squeeze, r * 0.72, P.GOLD_DARK, None, rx=r * 0.1) if squeeze > 0.3 else "",
    )


def heart_shape(cx, cy, s, fill=P.HEART, sw=OUT):
    d = (f"M{cx} {cy + 26 * s} C{cx - 8 * s} {cy + 18 * s} {cx - 34 * s} {cy + 2 * s} {cx - 34 * s} {cy - 12 * s} "
         f"C{cx - 34 * s} {cy - 28 * s} {cx - 14 * s} {cy - 34 * s} {cx} {cy - 18 * s} "
         f"C{cx + 14 * s} {cy - 34 * s} {cx + 34 * s} {cy - 28 * s} {cx + 34 * s} {cy - 12 * s} "
         f"C{cx + 34 * s} {cy + 2 * s} {cx + 8 * s} {cy + 18 * s} {cx} {cy + 26 * s} Z")
    shine = path(f"M{cx - 24 * s} {cy - 14 * s} q2 {-12 * s} {14 * s} {-12 * s}", "none", "#ffb3bd", 5 * s)
    return g(path(d, fill, P.INK, sw), shine)


def bomb_icon(cx, cy, s=1.0):
    return g(
        circle(cx, cy + 6 * s, 36 * s, P.GUNMETAL_DARK),
        rect(cx - 12 * s, cy - 38 * s, 24 * s, 14 * s, P.GUNMETAL, P.INK, IN + 1, rx=3),
        path(f"M{cx} {cy - 38 * s} q{6 * s} {-16 * s} {22 * s} {-16 * s}", "none", P.INK, 5 * s),
        g(*star_spark(cx + 26 * s, cy - 56 * s, s)),
        path(f"M{cx - 22 * s} {cy - 6 * s} q{6 * s} {-14 * s} {20 * s} {-18 * s}", "none", P.GUNMETAL_LIGHT, 7 * s),
    )


def star_spark(x, y, s):
    return [poly(star_points(x, y, 6, 14 * s, 6 * s), P.FIRE_YELLOW, P.INK, 3), circle(x, y, 4 * s, P.FIRE_CORE, None)]


def fire_icon(cx, cy, s=1.0):
    bottle = path(f"M{cx - 10 * s} {cy - 30 * s} L{cx - 10 * s} {cy - 14 * s} C{cx - 34 * s} {cy - 4 * s} {cx - 36 * s} {cy + 40 * s} "
                  f"{cx - 14 * s} {cy + 42 * s} L{cx + 14 * s} {cy + 42 * s} C{cx + 36 * s} {cy + 40 * s} {cx + 34 * s} {cy - 4 * s} "
                  f"{cx + 10 * s} {cy - 14 * s} L{cx + 10 * s} {cy - 30 * s} Z", "#cfeef5")
    liquid = path(f"M{cx - 29 * s} {cy + 10 * s} C{cx - 10 * s} {cy + 4 * s} {cx + 10 * s} {cy + 16 * s} {cx + 29 * s} {cy + 8 * s} "
                  f"C{cx + 30 * s} {cy + 30 * s} {cx + 24 * s} {cy + 38 * s} {cx + 14 * s} {cy + 38 * s} L{cx - 14 * s} {cy + 38 * s} "
                  f"C{cx - 26 * s} {cy + 38 * s} {cx - 31 * s} {cy + 28 * s} {cx - 29 * s} {cy + 10 * s} Z", P.FIRE_ORANGE, None)
    rag = path(f"M{cx - 12 * s} {cy - 30 * s} L{cx + 12 * s} {cy - 30 * s} L{cx + 8 * s} {cy - 40 * s} L{cx - 8 * s} {cy - 40 * s} Z", P.FUR, P.INK, IN)
    fl = path(f"M{cx} {cy - 40 * s} C{cx - 18 * s} {cy - 44 * s} {cx - 14 * s} {cy - 62 * s} {cx - 4 * s} {cy - 72 * s} "
              f"C{cx - 2 * s} {cy - 62 * s} {cx + 6 * s} {cy - 62 * s} {cx + 8 * s} {cy - 78 * s} C{cx + 20 * s} {cy - 62 * s} {cx + 18 * s} {cy - 44 * s} {cx} {cy - 40 * s} Z",
              P.FIRE_YELLOW, P.INK, IN + 0.5)
    outline = path(f"M{cx - 10 * s} {cy - 30 * s} L{cx - 10 * s} {cy - 14 * s} C{cx - 34 * s} {cy - 4 * s} {cx - 36 * s} {cy + 40 * s} "
                   f"{cx - 14 * s} {cy + 42 * s} L{cx + 14 * s} {cy + 42 * s} C{cx + 36 * s} {cy + 40 * s} {cx + 34 * s} {cy - 4 * s} "
                   f"{cx + 10 * s} {cy - 14 * s} L{cx + 10 * s} {cy - 30 * s} Z", "none")
    shine = path(f"M{cx - 20 * s} {cy + 4 * s} q-4 {12 * s} 0 {24 * s}", "none", P.WHITE, 5 * s)
    return g(bottle, liquid, outline, shine, fl, rag)


def freezer_icon(cx, cy, s=1.0):
    body = rect(cx - 24 * s, cy - 28 * s, 48 * s, 70 * s, P.ICE_LIGHT, P.INK, OUT, rx=14 * s)
    cap = rect(cx - 16 * s, cy - 42 * s, 32 * s, 16 * s, P.METAL, P.INK, IN + 1, rx=4)
    pin = circle(cx + 20 * s, cy - 38 * s, 8 * s, "none", P.INK, 4)
    band = rect(cx - 24 * s, cy - 4 * s, 48 * s, 14 * s, P.ICE_DARK, P.INK, IN, rx=2)
    flake = g(*[line(cx + math.cos(a) * 3 * s, cy + 26 * s + math.sin(a) * 3 * s, cx + math.cos(a) * 13 * s, cy + 26 * s + math.sin(a) * 13 * s,
                     P.WHITE, 4 * s) for a in [i * math.pi / 3 for i in range(6)]])
    shine = line(cx - 14 * s, cy - 18 * s, cx - 14 * s, cy - 8 * s, P.WHITE, 5 * s)
    frost = g(*[poly(star_points(cx + dx * s, cy + dy * s, 4, 9 * s, 3 * s), P.ICE_WHITE, P.INK, 2.5) for dx, dy in ((-34, -30), (34, 18))])
    return g(body, band, cap, pin, flake, shine, frost)


ITEM_ICONS = {"bomb": bomb_icon, "fire": fire_icon, "freezer": freezer_icon}


# ----- buttons -----
def round_button(c, r, face, dark, light=None, glyph=""):
    return g(
        circle(c, c + 8, r, dark, P.INK, BTN_OUT),
        circle(c, c, r, face, P.INK, BTN_OUT),
        path(f"M{c - r * 0.62} {c - r * 0.42} A{r * 0.78} {r * 0.78} 0 0 1 {c + r * 0.3} {c - r * 0.72}", "none", light or P.WHITE, r * 0.12,
             opacity=0.6),
        glyph,
    )


def glyph_path(d, sw=6):
    return g(path(d, "none", P.INK, sw + 10), path(d, "none", P.WHITE, sw + 1))


def glyph_shape(el_fill):
    return el_fill


GLYPHS = {
    "pause": lambda c: g(rect(c - 26, c - 30, 18, 60, P.WHITE, P.INK, OUT, rx=5), rect(c + 8, c - 30, 18, 60, P.WHITE, P.INK, OUT, rx=5)),
    "play": lambda c: poly([(c - 20, c - 32), (c + 32, c), (c - 20, c + 32)], P.WHITE, P.INK, OUT),
    "replay": lambda c: g(path(f"M{c + 26} {c + 8} A28 28 0 1 1 {c + 10} {c - 24}", "none", P.INK, 22),
                          path(f"M{c + 26} {c + 8} A28 28 0 1 1 {c + 10} {c - 24}", "none", P.WHITE, 10),
                          poly([(c - 2, c - 40), (c + 26, c - 26), (c + 2, c - 8)], P.WHITE, P.INK, OUT)),
    "menu": lambda c: g(*[rect(c - 30, c - 28 + i * 22, 60, 14, P.WHITE, P.INK, OUT, rx=6) for i in range(3)]),
    "home": lambda c: g(poly([(c - 36, c - 2), (c, c - 34), (c + 36, c - 2), (c + 26, c - 2), (c + 26, c + 30), (c - 26, c + 30), (c - 26, c - 2)],
                             P.WHITE, P.INK, OUT), rect(c - 9, c + 8, 18, 22, P.INK_SOFT, None, rx=3)),
    "next": lambda c: g(poly([(c - 30, c - 28), (c - 2, c), (c - 30, c + 28)], P.WHITE, P.INK, OUT),
                        poly([(c - 2, c - 28), (c + 26, c), (c - 2, c + 28)], P.WHITE, P.INK, OUT)),
    "close": lambda c: g(path(f"M{c - 24} {c - 24} L{c + 24} {c + 24} M{c + 24} {c - 24} L{c - 24} {c + 24}", "none", P.INK, 26),
                         path(f"M{c - 24} {c - 24} L{c + 24} {c + 24} M{c + 24} {c - 24} L{c - 24} {c + 24}", "none", P.WHITE, 13)),
    "ok": lambda c: g(path(f"M{c - 30} {c + 2} L{c - 8} {c + 24} L{c + 32} {c - 22}", "none", P.INK, 26),
                      path(f"M{c - 30} {c + 2} L{c - 8} {c + 24} L{c + 32} {c - 22}", "none", P.WHITE, 13)),
    "revive": lambda c: g(heart_shape(c - 4, c + 2, 1.05),
                          circle(c + 28, c + 24, 17, P.UI_GREEN, P.INK, 5),
                          path(f"M{c + 28} {c + 15} L{c + 28} {c + 33} M{c + 19} {c + 24} L{c + 37} {c + 24}", "none", P.WHITE, 6)),
}

ROUND_BUTTONS = {
    "pause": (P.UI_BLUE, P.UI_BLUE_DARK),
    "play": (P.UI_GREEN, P.UI_GREEN_DARK),
    "replay": (P.UI_ORANGE, P.UI_ORANGE_DARK),
    "menu": (P.UI_BLUE, P.UI_BLUE_DARK),
    "home": (P.UI_BLUE, P.UI_BLUE_DARK),
    "next": (P.UI_GREEN, P.UI_GREEN_DARK),
    "close": (P.UI_RED, P.UI_RED_DARK),
    "ok": (P.UI_GREEN, P.UI_GREEN_DARK),
    "revive": (P.UI_ORANGE, P.UI_ORANGE_DARK),
}


def item_button(kind):
    c, r = 112.0, 96.0
    rim = g(circle(c, c + 8, r, P.WOOD_DARK, P.INK, BTN_OUT), circle(c, c, r, P.WOOD, P.INK, BTN_OUT))
    face = {"bomb": "#f3dfb8", "fire": "#ffe3b0", "freezer": "#dff5ff"}[kind]
    inner = circle(c, c, r - 16, face, P.INK, IN + 1)
    bolts = g(*[circle(c + math.cos(a) * (r - 8), c + math.sin(a) * (r - 8), 4, P.WOOD_LIGHT, None) for a in (0.8, 2.35, 3.9, 5.5)])
    return g(rim, bolts, inner, ITEM_ICONS[kind](c, c + 6, 1.0))


def weapon_button(draw, scale, centre):
    W = H = 208.0
    plate = g(rect(8, 16, W - 16, H - 20, P.GUNMETAL_DARK, P.INK, BTN_OUT, rx=34), rect(8, 8, W - 16, H - 20, "#d7dde1", P.INK, BTN_OUT, rx=34),
              rect(22, 22, W - 44, H - 48, "#eef2f4", None, rx=24))
    bolts = g(*[circle(x, y, 5, P.METAL_DARK, P.INK, 2.5) for x, y in ((28, 28), (W - 28, 28), (28, H - 40), (W - 28, H - 40))])
    # centre is the middle of the gun's length, measured from its swivel
    gun = g(draw(), transform=f"translate({W / 2} {H / 2 - 4}) rotate(-18) scale({scale}) translate({-centre} 0)")
    return g(g(plate, bolts, gun, transform=tr(4, 0)), "")


def wide_button(face, dark):
    W, H = 480.0, 176.0
    return g(rect(8, 22, W - 16, H - 30, dark, P.INK, BTN_OUT, rx=60), rect(8, 8, W - 16, H - 30, face, P.INK, BTN_OUT, rx=60),
             path(f"M60 34 L{W - 60} 34", "none", P.WHITE, 12, opacity=0.45))


def badge():
    return g(rect(4, 4, 80, 64, P.UI_RED, P.INK, OUT, rx=32), path("M22 18 L66 18", "none", P.WHITE, 6, opacity=0.5))


def badge_wide():
    """The same pill, wider, for the gun buttons' counts: a stock of 100 rounds or more has three digits."""
    return g(rect(4, 4, 104, 64, P.UI_RED, P.INK, OUT, rx=32), path("M22 18 L90 18", "none", P.WHITE, 6, opacity=0.5))


# ----- bars -----
def house_icon(cx, cy, s=1.0):
    return g(poly([(cx - 30 * s, cy - 2 * s), (cx, cy - 30 * s), (cx + 30 * s, cy - 2 * s)], P.ROOF, P.INK, IN + 1),
             rect(cx - 22 * s, cy - 4 * s, 44 * s, 34 * s, P.PLASTER, P.INK, IN + 1),
             rect(cx - 8 * s, cy + 8 * s, 16 * s, 22 * s, P.WOOD, P.INK, 3),
             rect(cx + 10 * s, cy - 16 * s, 9 * s, 12 * s, P.STONE, P.INK, 3))


def trough(x, y, w, h):
    return g(rect(x, y, w, h, P.UI_SLOT, P.INK, OUT, rx=h / 2), rect(x + 6, y + 6, w - 12, 6, "#3e2a1a", None, rx=3))


def house_bar_frame():
    W, H = 720.0, 112.0
    plate = rect(60, 14, W - 66, H - 28, P.WOOD, P.INK, BTN_OUT, rx=40)
    grain = path(f"M90 24 L{W - 40} 24", "none", P.WOOD_LIGHT, 5)
    slot = trough(104, 30, W - 130, 52)
    badge_ = g(circle(56, 56, 50, P.PLASTER, P.INK, BTN_OUT), circle(56, 56, 40, "#cfe8f5", None), house_icon(56, 58, 1.0))
    return g(plate, grain, slot, badge_)


def fill_bar(w, h, face, light, dark):
    return g(rect(0, 0, w, h, face, None, rx=h / 2), rect(0, h * 0.64, w, h * 0.36, dark, None, rx=h * 0.18),
             rect(h * 0.3, h * 0.16, w - h * 0.6, h * 0.2, light, None, rx=h * 0.1))


def progress_frame():
    W, H = 800.0, 88.0
    slot = trough(40, 18, W - 80, 52)
    flag = g(line(36, 10, 36, 76, P.INK, 10), line(36, 10, 36, 76, P.WOOD, 4),
             path("M38 12 L78 18 L72 32 L80 46 L38 42 Z", P.UI_GREEN, P.INK, IN + 1))
    skull = g(circle(W - 40, 44, 30, P.SKIN["goblin1"][0], P.INK, OUT),
              poly([(W - 62, 30), (W - 84, 14), (W - 60, 22)], P.SKIN["goblin1"][0], P.INK, IN),
              poly([(W - 18, 30), (W + 2 - 6, 14), (W - 20, 22)], P.SKIN["goblin1"][0], P.INK, IN),
              circle(W - 50, 40, 6, P.EYE, P.INK, 3), circle(W - 30, 40, 6, P.EYE, P.INK, 3),
              path(f"M{W - 54} 56 Q{W - 40} 64 {W - 26} 56", "none", P.INK, 4))
    return g(slot, flag, skull)


def marker():
    """The wave-progress marker: a goblin head on a pin, 112 x 112, pivot at the pin's point."""
    skin, dark = P.SKIN["goblin1"]
    c = 56.0
    pin = poly([(c - 14, 78), (c, 108), (c + 14, 78)], P.UI_RED, P.INK, IN + 1)
    ears = g(poly([(c - 26, 34), (c - 54, 20), (c - 30, 52)], skin, P.INK, OUT), poly([(c + 26, 34), (c + 54, 20), (c + 30, 52)], skin, P.INK, OUT))
    head = circle(c, 46, 32, skin, P.INK, OUT)
    band = path(f"M{c - 30} 32 C{c - 16} 14 {c + 16} 14 {c + 30} 32 L{c + 28} 38 C{c + 12} 24 {c - 12} 24 {c - 28} 38 Z", P.ACCENT_RED)
    eyes = g(circle(c - 12, 44, 8, P.EYE, P.INK, 3), circle(c + 12, 44, 8, P.EYE, P.INK, 3), circle(c - 13, 45, 3.5, P.INK, None),
             circle(c + 11, 45, 3.5, P.INK, None))
    mouth = path(f"M{c - 14} 60 Q{c} 70 {c + 14} 60", "none", P.INK, 4)
    return g(pin, ears, head, band, eyes, mouth)


def enemy_bar_frame():
    return g(rect(3, 3, 90, 14, P.UI_SLOT, P.INK, 4, rx=7))


def enemy_coin_plate():
    """The parchment tag over an enemy's bar that its coin number sits on: dark words on a light plate read
    over grass, dirt and the other goblins alike."""
    return g(rect(3, 3, 114, 42, P.UI_PANEL, P.INK, 4, rx=21), path("M20 12 L100 12", "none", P.WHITE, 3, opacity=0.7))


# ----- counter, pickups -----
def coin_counter():
    W, H = 400.0, 128.0
    plate = g(rect(56, 22, W - 62, H - 40, "#3b2a1f", P.INK, BTN_OUT, rx=40), rect(70, 30, W - 90, 10, "#5a4230", None, rx=5))
    return g(plate, coin_face(60, 62, 50))


def coin_stack():
    return g(*[g(ellipse(64, 96 - i * 16, 44, 16, P.GOLD_DARK), ellipse(64, 90 - i * 16, 44, 16, P.GOLD)) for i in range(3)],
             coin_face(64, 44, 36))


def ring(back):
    c, r = 160.0, 120.0
    if back:
        return g(circle(c, c, r + 4, "none", P.INK, 54), circle(c, c, r, "none", "#4a3a2e", 32), circle(c, c, r - 30, P.UI_PANEL, P.INK, OUT))
    # the full ring; the game shows a share of it with a radial fill
    return g(circle(c, c, r, "none", P.UI_GREEN, 30), path(f"M{c - r * 0.7} {c - r * 0.7} A{r} {r} 0 0 1 {c + r * 0.2} {c - r}", "none",
                                                           P.UI_GREEN_LIGHT, 8, opacity=0.8))


# ----- panels -----
PW, PH = 1200.0, 900.0  # panel canvas; the board takes the lower 840 px and the title ribbon hangs over its top edge


def board(face=P.UI_PANEL, frame=P.WOOD, frame_dark=P.WOOD_DARK):
    x, y, w, h = 20.0, 76.0, PW - 40, PH - 96
    out = g(rect(x, y + 14, w, h, frame_dark, P.INK, BTN_OUT, rx=56), rect(x, y, w, h, frame, P.INK, BTN_OUT, rx=56),
            path(f"M{x + 60} {y + 18} L{x + w - 60} {y + 18}", "none", P.WOOD_LIGHT, 8),
            rect(x + 40, y + 40, w - 80, h - 80, face, P.INK, OUT, rx=30),
            rect(x + 52, y + h - 120, w - 104, 70, P.UI_PANEL_SHADE, None, rx=24, opacity=0.7))
    bolts = g(*[circle(bx, by, 10, P.WOOD_LIGHT, P.INK, 4) for bx, by in ((x + 22, y + 22), (x + w - 22, y + 22), (x + 22, y + h - 22),
                                                                          (x + w - 22, y + h - 22))])
    return g(out, bolts)


def ribbon(face, dark, w=760.0, h=150.0, cx=PW / 2, y=28.0):
    x0, x1 = cx - w / 2, cx + w / 2
    tail_l = poly([(x0 + 40, y + 40), (x0 - 70, y + 40), (x0 - 30, y + 88), (x0 - 70, y + 136), (x0 + 40, y + 136)], dark, P.INK, OUT)
    tail_r = poly([(x1 - 40, y + 40), (x1 + 70, y + 40), (x1 + 30, y + 88), (x1 + 70, y + 136), (x1 - 40, y + 136)], dark, P.INK, OUT)
    fold_l = poly([(x0 + 40, y + 136), (x0 + 40, y + 112), (x0 + 72, y + 112)], P.INK, None)
    fold_r = poly([(x1 - 40, y + 136), (x1 - 40, y + 112), (x1 - 72, y + 112)], P.INK, None)
    band = path(f"M{x0 + 20} {y} Q{cx} {y - 26} {x1 - 20} {y} L{x1 - 20} {y + 112} Q{cx} {y + 86} {x0 + 20} {y + 112} Z", face, P.INK, OUT)
    shine = path(f"M{x0 + 50} {y + 18} Q{cx} {y - 4} {x1 - 50} {y + 18}", "none", P.WHITE, 8, opacity=0.4)
    return g(tail_l, tail_r, fold_l, fold_r, band, shine)


def panel_pause():
    return g(board(), ribbon(P.UI_BLUE, P.UI_BLUE_DARK))


def panel_revive():
    hearts = g(heart_shape(210, 470, 2.2), g(*[heart_shape(x, y, 0.5, "#f7a3ae", 4) for x, y in ((120, 330), (300, 330), (110, 600))]))
    return g(board(), ribbon(P.UI_GREEN, P.UI_GREEN_DARK), hearts)


def panel_rip():
    """A tombstone on a grass mound; the words go on the stone."""
    cx = PW / 2
    mound = path(f"M60 {PH - 30} C180 {PH - 170} {PW - 180} {PH - 170} {PW - 60} {PH - 30} Z", P.GRASS, P.INK, BTN_OUT)
    stone_ = path(f"M{cx - 380} {PH - 110} L{cx - 380} 380 C{cx - 380} 60 {cx + 380} 60 {cx + 380} 380 L{cx + 380} {PH - 110} Z",
                  P.STONE, P.INK, BTN_OUT)
    face = path(f"M{cx - 320} {PH - 150} L{cx - 320} 390 C{cx - 320} 130 {cx + 320} 130 {cx + 320} 390 L{cx + 320} {PH - 150} Z",
                P.STONE_LIGHT, P.INK, IN + 1)
    cracks = g(path(f"M{cx + 250} 230 l-40 60 l24 30 l-30 50", "none", P.STONE_DARK, 6),
               path(f"M{cx - 300} 600 l50 20 l10 40", "none", P.STONE_DARK, 6))
    moss = g(*[ellipse(x, y, rx, 14, "#8bb45a", None) for x, y, rx in ((cx - 340, 700, 40), (cx + 330, 520, 30), (cx - 200, 170, 36))])
    flowers = g(*[g(line(x, PH - 110, x, PH - 160, P.GRASS_DARK, 6), circle(x, PH - 166, 14, col, P.INK, 4), circle(x, PH - 166, 5, P.FLOWER_YELLOW, None))
                  for x, col in ((cx - 440, P.FLOWER_RED), (cx - 410, P.FLOWER_WHITE), (cx + 420, P.FLOWER_RED), (cx + 450, P.FLOWER_YELLOW))])
    tufts = g(*[path(f"M{x - 20} {PH - 100} l8 -26 l8 20 l8 -30 l8 30 l8 -22 l4 28 Z", P.GRASS_DARK, None) for x in (cx - 300, cx - 60, cx + 200)])
    return g(stone_, face, cracks, moss, mound, tufts, flowers)


def panel_win():
    rays = g(*[poly([(PW / 2, 420), (PW / 2 + math.cos(a - 0.09) * 900, 420 + math.sin(a - 0.09) * 900),
                     (PW / 2 + math.cos(a + 0.09) * 900, 420 + math.sin(a + 0.09) * 900)], "#fff3b0", None, opacity=0.55)
               for a in [i * math.pi / 8 for i in range(16)]])
    clip = f'<clipPath id="winrays"><rect x="60" y="130" width="{PW - 120}" height="{PH - 220}" rx="30"/></clipPath>'
    stars = g(*[g(poly(star_points(x, y, 5, r, r * 0.48), P.GOLD, P.INK, OUT), poly(star_points(x - r * 0.1, y - r * 0.1, 5, r * 0.45, r * 0.2), P.GOLD_LIGHT, None))
                for x, y, r in ((PW / 2 - 250, 250, 64), (PW / 2, 226, 84), (PW / 2 + 250, 250, 64))])
    confetti = g(*[rect(x, y, 16, 10, c, P.INK, 2.5, rx=2, transform=f"rotate({a} {x} {y})") for x, y, c, a in
                   ((150, 400, P.UI_RED, 20), (1040, 420, P.UI_BLUE, -30), (180, 700, P.UI_GREEN, 45), (1010, 690, P.GOLD, -10),
                    (250, 560, P.GOLD, 60), (960, 560, P.UI_RED, 15))])
    return g(board(), g(rays, clip_path="url(#winrays)"), confetti, ribbon(P.GOLD, P.GOLD_DARK), stars), clip


def panel_gameover():
    cracks = g(path("M120 260 l70 50 l-20 60 l60 40", "none", P.UI_PANEL_SHADE, 10), path(f"M{PW - 140} 620 l-60 30 l10 60", "none", P.UI_PANEL_SHADE, 10))
    smoke = g(*[circle(x, y, r, P.SMOKE_LIGHT, P.INK, 4, opacity=0.9) for x, y, r in ((PW - 150, 70, 34), (PW - 110, 30, 26), (150, 60, 28))])
    return g(smoke, board(face="#f1dfc4"), cracks, ribbon(P.UI_RED, P.UI_RED_DARK))


# ----- misc -----
def crosshair():
    c = 48.0
    return g(circle(c, c, 28, "none", P.INK, 12), circle(c, c, 28, "none", P.UI_RED, 5),
             *[g(line(c + dx * 16, c + dy * 16, c + dx * 38, c + dy * 38, P.INK, 12), line(c + dx * 18, c + dy * 18, c + dx * 36, c + dy * 36, P.WHITE, 5))
               for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))], circle(c, c, 5, P.UI_RED, P.INK, 3))


def ammo_shell():
    return g(rect(10, 6, 28, 62, P.UI_RED, P.INK, OUT, rx=6), rect(16, 12, 6, 50, "#f4877d", None, rx=3),
             rect(8, 62, 32, 26, P.GOLD, P.INK, OUT, rx=4), line(10, 74, 38, 74, P.GOLD_DARK, 4))


def ammo_mag():
    return g(path("M14 8 L50 8 L52 60 C52 74 56 82 60 90 L24 90 C18 80 14 70 14 56 Z", P.GUNMETAL, P.INK, OUT),
             line(24, 16, 24, 60, P.GUNMETAL_LIGHT, 5), rect(18, 5, 28, 12, P.GOLD, P.INK, IN + 1, rx=3))


def target_board():
    """The introduction targets of the first level: a straw target on a wooden stand, pivot at its feet."""
    W, H = 160.0, 224.0
    legs = g(line(50, 212, 80, 120, P.INK, 16), line(50, 212, 80, 120, P.WOOD, 8), line(110, 212, 80, 120, P.INK, 16), line(110, 212, 80, 120, P.WOOD, 8))
    face = g(circle(80, 92, 66, "#f2d28a", P.INK, OUT), circle(80, 92, 50, P.UI_RED, P.INK, IN + 1), circle(80, 92, 34, P.FUR, P.INK, IN + 1),
             circle(80, 92, 18, P.UI_RED, P.INK, IN + 1), circle(80, 92, 6, P.GOLD, None))
    straw = g(*[line(80 + math.cos(a) * 60, 92 + math.sin(a) * 60, 80 + math.cos(a) * 66, 92 + math.sin(a) * 66, P.GOLD_DARK, 3) for a in [i * 0.4 for i in range(16)]])
    return g(ellipse(80, 214, 50, 8, P.SHADOW, None, opacity=0.2), legs, face, straw)


def gift_box():
    return g(ellipse(64, 118, 46, 8, P.SHADOW, None, opacity=0.2), rect(16, 48, 96, 68, P.UI_BLUE, P.INK, OUT, rx=8),
             rect(10, 34, 108, 24, "#5cb8f0", P.INK, OUT, rx=6), rect(54, 34, 20, 82, P.GOLD, P.INK, IN + 1),
             path("M64 34 C40 6 20 18 40 34 Z", P.GOLD, P.INK, IN + 1), path("M64 34 C88 6 108 18 88 34 Z", P.GOLD, P.INK, IN + 1))


def register():
    add = sprites.add
    for name, (face, dark) in ROUND_BUTTONS.items():
        add(f"button_{name}", "ui", 192, 200, (96, 96), round_button(96, 84, face, dark, glyph=GLYPHS[name](96)))
    for kind in ITEM_ICONS:
        add(f"button_{kind}", "ui", 224, 232, (112, 112), item_button(kind), note="the item's count goes on a badge_count at its top right")
        add(f"item_{kind}", "ui", 128, 128, (64, 64), ITEM_ICONS[kind](64, 70, 0.85),
            note="the thrown item and its drag icon; pivot: centre")
    for (name, draw, _), scale, centre in zip(turret.GUNS, (0.68, 0.8, 0.56), (30, 15, 44)):
        add(f"button_{name.split('_')[1]}", "ui", 216, 216, (108, 104), weapon_button(draw, scale, centre), note="weapon choice; light_on/light_off mark the chosen one")
    add("button_wide_green", "ui", 480, 176, (240, 80), wide_button(P.UI_GREEN, P.UI_GREEN_DARK), note="text-free; the label is drawn over it")
    add("button_wide_orange", "ui", 480, 176, (240, 80), wide_button(P.UI_ORANGE, P.UI_ORANGE_DARK), note="text-free; the label is drawn over it")
    add("badge_count", "ui", 88, 72, (44, 36), badge(), note="the count of an item button")
    add("badge_count_wide", "ui", 112, 72, (56, 36), badge_wide(), note="the count of a gun button (up to three digits)")
    add("house_bar_frame", "ui", 720, 112, (0, 56), house_bar_frame(), {"fill": (108, 34)},
        note="pivot: left middle; house_bar_fill's top-left goes on the fill anchor")
    add("house_bar_fill", "ui", 582, 44, (0, 0), fill_bar(582, 44, P.UI_GREEN, P.UI_GREEN_LIGHT, P.UI_GREEN_DARK),
        note="horizontal fill from the left; pivot: top left")
    add("progress_bar_frame", "ui", 800, 88, (400, 44), progress_frame(), {"start": (750, 44), "end": (56, 44), "fill": (46, 24)},
        note="the marker runs from the start anchor (right) to the end anchor (left)")
    add("progress_bar_fill", "ui", 708, 40, (0, 0), fill_bar(708, 40, P.UI_ORANGE, "#ffd27d", P.UI_ORANGE_DARK),
        note="fill from the left; pivot: top left")
    add("progress_marker", "ui", 128, 116, (64, 110), g(marker(), transform=tr(8, 2)), note="pivot: the pin's point, set on the bar's centre line")
    add("enemy_bar_frame", "world", 96, 20, (48, 10), enemy_bar_frame(), {"fill": (8, 6)}, note="goes on an enemy's bar anchor")
    add("enemy_bar_fill", "world", 80, 8, (0, 0), fill_bar(80, 8, P.UI_RED, "#ff9a8f", P.UI_RED_DARK), note="fill from the left; pivot: top left")
    add("enemy_coin_plate", "world", 120, 48, (60, 24), enemy_coin_plate(), note="the coin number's tag over an enemy's bar; the coin icon on its left, the number on its right")
    add("coin_counter", "ui", 400, 128, (60, 62), coin_counter(), note="pivot: the coin's centre; the number goes on the dark plate")
    add("coin_icon", "ui", 128, 128, (64, 64), coin_stack())
    sprites.animation("coin_spin", [f"coin_{i}" for i in range(4)], 0.12, True)
    for i, sq in enumerate((1.0, 0.6, 0.15, 0.6)):
        add(f"coin_{i}", "world", 72, 72, (36, 36), coin_face(36, 34, 28, sq), note="a dropped coin turning; pivot: centre")
    add("heart", "world", 80, 72, (40, 38), heart_shape(40, 38, 1.0), note="the dropped heart; pivot: centre")
    add("countdown_ring_back", "ui", 320, 320, (160, 160), ring(True), note="the revive offer's countdown dial; the number goes in the middle")
    add("countdown_ring_fill", "ui", 320, 320, (160, 160), ring(False), note="radial fill clockwise from the top")
    add("panel_pause", "ui", PW, PH, (PW / 2, PH / 2), panel_pause(), {"title": (PW / 2, 84)}, note="the title goes on the title anchor")
    add("panel_revive", "ui", PW, PH, (PW / 2, PH / 2), panel_revive(), {"title": (PW / 2, 84), "ring": (PW / 2 + 180, 470)},
        note="the countdown ring goes on the ring anchor")
    add("panel_rip", "ui", PW, PH, (PW / 2, PH / 2), panel_rip(), {"title": (PW / 2, 300)}, note="the words go on the stone")
    win, clip = panel_win()
    add("panel_win", "ui", PW, PH, (PW / 2, PH / 2), win, {"title": (PW / 2, 84)}, defs=clip)
    add("panel_gameover", "ui", PW, PH, (PW / 2, PH / 2), panel_gameover(), {"title": (PW / 2, 84)})
    add("pixel_white", "ui", 8, 8, (4, 4), rect(0, 0, 8, 8, P.WHITE, None), note="tinted for overlays and plain boxes")
    add("crosshair", "world", 96, 96, (48, 48), crosshair(), note="the Uzi and M16 aim marker")
    add("ammo_shell", "ui", 48, 96, (24, 48), ammo_shell(), note="one shotgun shell of the clip display")
    add("ammo_mag", "ui", 64, 96, (32, 48), ammo_mag(), note="one Uzi or M16 magazine of the stock display")
    add("target_board", "world", W_T, H_T, (80, 214), target_board(), note="first level's introduction target; pivot: feet")
    add("gift_box", "world", 128, 128, (64, 118), gift_box(), note="a gift wave member; pivot: bottom centre")


W_T, H_T = 160, 224
