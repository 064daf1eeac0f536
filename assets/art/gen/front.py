"""Interface art of the settings panel, the ways out of a level and the tips screen, at 2x the 1280x720
reference: the settings board, the music, sound and vibration switches with the "off" marker laid over a switch,
the gear, level-map and shop buttons, and the tips screen's backdrop, tip plate and loading bar. No text is drawn
here: titles, labels and tips come from the game's font."""

import math

import palette as P
import sprites
import ui
from svg import IN, OUT, circle, ellipse, g, line, path, poly, rect, star_points

BTN_OUT = ui.BTN_OUT


# ----- switch glyphs (centred on c, about 80 px across) -----
def note_glyph(c):
    """Two beamed eighth notes."""
    heads = g(ellipse(c - 22, c + 24, 17, 13, P.WHITE, P.INK, OUT, transform=f"rotate(-20 {c - 22} {c + 24})"),
              ellipse(c + 24, c + 14, 17, 13, P.WHITE, P.INK, OUT, transform=f"rotate(-20 {c + 24} {c + 14})"))
    stems = g(path(f"M{c - 8} {c + 22} L{c - 8} {c - 28} L{c + 38} {c - 38} L{c + 38} {c + 12}", "none", P.INK, 20),
              path(f"M{c - 8} {c + 22} L{c - 8} {c - 28} L{c + 38} {c - 38} L{c + 38} {c + 12}", "none", P.WHITE, 8))
    return g(stems, heads)


def speaker_glyph(c):
    """A loudspeaker with two sound waves."""
    body = poly([(c - 38, c - 14), (c - 18, c - 14), (c + 4, c - 36), (c + 4, c + 36), (c - 18, c + 14), (c - 38, c + 14)],
                P.WHITE, P.INK, OUT)
    waves = g(*[g(path(f"M{c + 14 + r * 0.2} {c - r * 0.8} A{r} {r} 0 0 1 {c + 14 + r * 0.2} {c + r * 0.8}", "none", P.INK, 18),
                  path(f"M{c + 14 + r * 0.2} {c - r * 0.8} A{r} {r} 0 0 1 {c + 14 + r * 0.2} {c + r * 0.8}", "none", P.WHITE, 7))
                for r in (18.0, 34.0)])
    return g(waves, body)


def phone_glyph(c):
    """A phone with shake marks on both sides."""
    phone = g(rect(c - 20, c - 38, 40, 76, P.WHITE, P.INK, OUT, rx=9), rect(c - 12, c - 28, 24, 46, "#cfe8f5", P.INK, 3, rx=3),
              circle(c, c + 28, 4, P.INK, None))
    marks = g(*[g(path(f"M{c + s * 30} {c - 20} l{s * 8} 10 l{-s * 8} 10 l{s * 8} 10 l{-s * 8} 10", "none", P.INK, 14),
                  path(f"M{c + s * 30} {c - 20} l{s * 8} 10 l{-s * 8} 10 l{s * 8} 10 l{-s * 8} 10", "none", P.WHITE, 5))
                for s in (-1, 1)])
    return g(marks, phone)


def gear_glyph(c):
    """A cog with eight teeth and a hole."""
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(rect(c - 9, c - 42, 18, 20, P.WHITE, P.INK, OUT, rx=4, transform=f"rotate({math.degrees(a):.1f} {c} {c})"))
    return g(*teeth, circle(c, c, 28, P.WHITE, P.INK, OUT), circle(c, c, 11, P.UI_GREY_DARK, P.INK, OUT))


def map_glyph(c):
    """A folded map with a dotted path and a flag."""
    d = (f"M{c - 40} {c - 26} L{c - 14} {c - 36} L{c + 14} {c - 26} L{c + 40} {c - 36} L{c + 40} {c + 28} "
         f"L{c + 14} {c + 38} L{c - 14} {c + 28} L{c - 40} {c + 38} Z")
    sheet = path(d, P.UI_PANEL, P.INK, OUT)
    folds = g(line(c - 14, c - 36, c - 14, c + 28, P.UI_PANEL_SHADE, 4), line(c + 14, c - 26, c + 14, c + 38, P.UI_PANEL_SHADE, 4))
    trail = path(f"M{c - 30} {c + 22} Q{c - 16} {c - 4} {c + 2} {c + 8} T{c + 24} {c - 14}", "none", P.UI_RED, 5, stroke_dasharray="7 7")
    flag = g(line(c + 24, c - 14, c + 24, c - 34, P.INK, 4), poly([(c + 25, c - 34), (c + 38, c - 29), (c + 25, c - 24)], P.UI_RED, P.INK, 2.5))
    return g(sheet, folds, trail, flag)


def cart_glyph(c):
    """A shop cart with a coin in it."""
    basket = path(f"M{c - 42} {c - 30} L{c - 28} {c - 30} L{c - 18} {c + 14} L{c + 30} {c + 14} L{c + 38} {c - 18} L{c - 24} {c - 18}",
                  "none", P.INK, 20)
    basket_in = path(f"M{c - 42} {c - 30} L{c - 28} {c - 30} L{c - 18} {c + 14} L{c + 30} {c + 14} L{c + 38} {c - 18} L{c - 24} {c - 18}",
                     "none", P.WHITE, 8)
    coin = ui.coin_face(c + 8, c - 14, 14)
    wheels = g(circle(c - 12, c + 30, 9, P.WHITE, P.INK, OUT), circle(c + 24, c + 30, 9, P.WHITE, P.INK, OUT))
    return g(coin, basket, basket_in, wheels)


SWITCHES = {
    "music": (P.UI_BLUE, P.UI_BLUE_DARK, note_glyph),
    "sound": (P.UI_ORANGE, P.UI_ORANGE_DARK, speaker_glyph),
    "vibrate": (P.UI_GREEN, P.UI_GREEN_DARK, phone_glyph),
}

BUTTONS = {
    "settings_gear": (P.UI_GREY, P.UI_GREY_DARK, gear_glyph),
    "button_levelmap": (P.UI_GREEN, P.UI_GREEN_DARK, map_glyph),
    "button_shopcart": (P.UI_ORANGE, P.UI_ORANGE_DARK, cart_glyph),
}


def off_marker(c=96.0, r=84.0):
    """Laid over a switch while it is off: the face greys over and a red bar crosses it."""
    veil = circle(c, c, r, "#4a4440", None, opacity=0.55)
    a = math.radians(-45)
    x0, y0 = c + math.cos(a) * (r - 10), c + math.sin(a) * (r - 10)
    x1, y1 = c - math.cos(a) * (r - 10), c - math.sin(a) * (r - 10)
    bar = g(line(x0, y0, x1, y1, P.INK, 34), line(x0, y0, x1, y1, P.UI_RED, 20), line(x0 - 6, y0 + 2, (x0 + x1) / 2 - 4, (y0 + y1) / 2 + 2, "#ff8a80", 5))
    return g(veil, bar)


# ----- the settings board -----
def panel_settings():
    """The pause board's frame with an orange ribbon; three switch wells along the middle."""
    wells = g(*[g(circle(x, 470, 118, P.UI_PANEL_SHADE, P.INK, IN + 1), circle(x, 470, 104, "none", "#e2c38c", 6))
                for x in (ui.PW / 2 - 320, ui.PW / 2, ui.PW / 2 + 320)])
    return g(ui.board(), ui.ribbon(P.UI_ORANGE, P.UI_ORANGE_DARK), wells)


# ----- the tips screen -----
LW, LH = 2560.0, 1440.0


def loading_background():
    """Evening over the lanes: a warm sky, hills, the house on the left with a lit window and a row of
    goblin silhouettes coming over the far hill."""
    sky = ('<linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#f7a35c"/><stop offset="0.55" stop-color="#ffd98e"/><stop offset="1" stop-color="#fff0c4"/>'
           '</linearGradient>')
    back = rect(0, 0, LW, LH, "url(#dusk)", None)
    sun = g(circle(1980, 560, 190, "#ffe9a8", None, opacity=0.7), circle(1980, 560, 130, "#fff4c9", None))
    far = path(f"M0 820 C420 660 760 700 1120 780 C1480 860 1820 650 2560 720 L2560 {LH} L0 {LH} Z", "#c9b36a", P.INK_SOFT, 6)
    near = path(f"M0 980 C500 880 900 960 1400 940 C1900 920 2200 860 2560 900 L2560 {LH} L0 {LH} Z", P.GRASS, P.INK_SOFT, 6)
    ground = path(f"M0 1140 C700 1080 1700 1110 2560 1080 L2560 {LH} L0 {LH} Z", P.GRASS_DARK, P.INK_SOFT, 6)
    lane = path(f"M420 {LH} C700 1180 1500 1040 2560 1010 L2560 1070 C1600 1100 900 1220 760 {LH} Z", P.DIRT, P.INK_SOFT, 6)
    # the house: plaster walls, a red roof, a tower with the turret's flag
    house = g(rect(150, 700, 360, 420, P.PLASTER, P.INK, OUT * 1.6, rx=10),
              poly([(110, 720), (330, 520), (550, 720)], P.ROOF, P.INK, OUT * 1.6),
              rect(210, 800, 90, 110, P.GLASS_LIT, P.INK, OUT, rx=8), line(255, 800, 255, 910, P.INK, 5), line(210, 855, 300, 855, P.INK, 5),
              rect(360, 930, 100, 190, P.WOOD, P.INK, OUT, rx=12), circle(440, 1030, 8, P.GOLD, P.INK, 3),
              line(330, 520, 330, 400, P.INK, 14), line(330, 520, 330, 400, P.WOOD, 6),
              path("M334 404 L430 424 L410 448 L430 472 L334 462 Z", P.UI_RED, P.INK, OUT))
    glow = ellipse(255, 855, 120, 90, "#fff2a8", None, opacity=0.25)
    goblins = g(*[goblin_silhouette(1500 + i * 150, 780 - (i % 2) * 12 + i * 6, 0.9 + 0.05 * (i % 3)) for i in range(6)])
    stars_ = g(*[poly(star_points(x, y, 4, 16, 5), "#fff7d6", None, opacity=0.8) for x, y in ((420, 160), (900, 90), (1400, 200), (2300, 140))])
    return g(back, stars_, sun, far, goblins, near, lane, ground, glow, house), sky


def goblin_silhouette(x, y, s):
    """A small goblin shape walking left, in the ink colour of the far hills."""
    ink = "#6b4a2f"
    body = ellipse(x, y, 34 * s, 42 * s, ink, None)
    head = circle(x - 6 * s, y - 56 * s, 26 * s, ink, None)
    ears = g(poly([(x - 24 * s, y - 62 * s), (x - 58 * s, y - 78 * s), (x - 28 * s, y - 48 * s)], ink, None),
             poly([(x + 12 * s, y - 64 * s), (x + 40 * s, y - 84 * s), (x + 18 * s, y - 48 * s)], ink, None))
    legs = g(line(x - 14 * s, y + 30 * s, x - 22 * s, y + 70 * s, ink, 14 * s), line(x + 12 * s, y + 30 * s, x + 20 * s, y + 68 * s, ink, 14 * s))
    club = g(line(x + 20 * s, y - 10 * s, x + 52 * s, y - 70 * s, ink, 12 * s), circle(x + 54 * s, y - 76 * s, 16 * s, ink, None))
    eye = circle(x - 16 * s, y - 60 * s, 5 * s, "#ffd86b", None)
    return g(legs, body, club, ears, head, eye)


def tip_plate():
    """A parchment scroll for the tip, 800 x 150 reference px."""
    W, H = 1600.0, 300.0
    rolls = g(*[g(rect(x, 30, 70, H - 60, P.UI_PANEL_SHADE, P.INK, BTN_OUT, rx=30), line(x + 22, 50, x + 22, H - 50, "#f7e2b8", 8))
                for x in (14, W - 84)])
    sheet = rect(60, 46, W - 120, H - 92, P.UI_PANEL, P.INK, BTN_OUT, rx=18)
    shade = rect(80, H - 96, W - 160, 26, P.UI_PANEL_SHADE, None, rx=10, opacity=0.8)
    bulb = g(circle(170, H / 2 - 8, 46, P.GLASS_LIT, P.INK, OUT), rect(148, H / 2 + 30, 44, 30, P.METAL, P.INK, IN + 1, rx=6),
             path(f"M150 {H / 2 - 30} q10 -18 30 -20", "none", P.WHITE, 8))
    return g(sheet, shade, rolls, bulb)


def loading_bar_frame():
    W, H = 1040.0, 96.0
    return g(rect(6, 10, W - 12, H - 16, P.WOOD_DARK, P.INK, BTN_OUT, rx=40), rect(6, 6, W - 12, H - 20, P.WOOD, P.INK, BTN_OUT, rx=38),
             ui.trough(30, 20, W - 60, 48))


def register():
    add = sprites.add
    for name, (face, dark, glyph) in SWITCHES.items():
        add(f"settings_{name}", "ui", 192, 200, (96, 96), ui.round_button(96, 84, face, dark, glyph=glyph(96)),
            note="a switch of the settings panel, as it looks on; settings_off goes over it while it is off")
    add("settings_off", "ui", 192, 200, (96, 96), off_marker(), note="the off marker: laid over a switch at the same size")
    for name, (face, dark, glyph) in BUTTONS.items():
        add(name, "ui", 192, 200, (96, 96), ui.round_button(96, 84, face, dark, glyph=glyph(96)))
    add("panel_settings", "ui", ui.PW, ui.PH, (ui.PW / 2, ui.PH / 2), panel_settings(),
        {"title": (ui.PW / 2, 84), "music": (ui.PW / 2 - 320, 470), "sound": (ui.PW / 2, 470), "vibrate": (ui.PW / 2 + 320, 470)},
        note="the settings board; the switches sit in the three wells")
    back, sky = loading_background()
    add("loading_background", "ui", LW, LH, (LW / 2, LH / 2), back, defs=sky, note="the tips screen's backdrop, the full 1280 x 720 canvas")
    add("loading_tip_plate", "ui", 1600, 300, (800, 150), tip_plate(), note="the tip's text goes on the sheet, right of the bulb")
    add("loading_bar_frame", "ui", 1040, 96, (520, 48), loading_bar_frame(), note="loading_bar_fill goes in its trough, 490 x 24 reference px")
    add("loading_bar_fill", "ui", 980, 48, (0, 0), ui.fill_bar(980, 48, P.UI_GREEN, P.UI_GREEN_LIGHT, P.UI_GREEN_DARK),
        note="horizontal fill from the left")
