"""Interface art of the menu scene, at 2x the 1280x720 reference: the title ribbon, the level map's stones,
path, lock, marker and scroll arrows, and the shop's board, cards, tabs, price buttons and upgrade pips. No
text is drawn here: the title, numbers and prices are labels over the shapes."""

import palette as P
import sprites
from svg import IN, OUT, circle, g, path, poly, rect, star_points
from ui import BTN_OUT, ribbon


def map_button():
    c, r = 112.0, 96.0
    return g(circle(c, c + 10, r, P.STONE_DARK, P.INK, BTN_OUT), circle(c, c, r, P.STONE, P.INK, BTN_OUT),
             circle(c, c, r - 18, P.WOOD, P.INK, IN + 1),
             path(f"M{c - r * 0.55} {c - r * 0.45} A{r * 0.75} {r * 0.75} 0 0 1 {c + r * 0.25} {c - r * 0.7}", "none", P.WOOD_LIGHT, 10,
                  opacity=0.8))


def map_ring():
    c = 124.0
    return g(circle(c, c, 116, "none", P.INK, 14), circle(c, c, 116, "none", P.GOLD, 7))


def padlock(cx, cy, s=1.0):
    shackle = path(f"M{cx - 26 * s} {cy - 4 * s} L{cx - 26 * s} {cy - 30 * s} A{26 * s} {26 * s} 0 0 1 {cx + 26 * s} {cy - 30 * s} "
                   f"L{cx + 26 * s} {cy - 4 * s}", "none", P.INK, 22 * s)
    shackle_in = path(f"M{cx - 26 * s} {cy - 4 * s} L{cx - 26 * s} {cy - 30 * s} A{26 * s} {26 * s} 0 0 1 {cx + 26 * s} {cy - 30 * s} "
                      f"L{cx + 26 * s} {cy - 4 * s}", "none", P.METAL, 10 * s)
    body = rect(cx - 44 * s, cy - 8 * s, 88 * s, 70 * s, P.GOLD, P.INK, OUT, rx=14 * s)
    hole = g(circle(cx, cy + 20 * s, 10 * s, P.INK, None), rect(cx - 4 * s, cy + 22 * s, 8 * s, 20 * s, P.INK, None))
    shine = path(f"M{cx - 32 * s} {cy + 4 * s} L{cx - 32 * s} {cy + 40 * s}", "none", P.GOLD_LIGHT, 7 * s)
    return g(shackle, shackle_in, body, shine, hole)


def map_lock():
    c = 112.0
    return g(circle(c, c, 96, P.INK, None, opacity=0.45), padlock(c, c + 6, 1.3))


def map_lock_corner():
    """The level map's lock: the stone dimmed, and a small padlock on its lower right rim, clear of the level's
    number in the middle (a full-size padlock over the number made both unreadable)."""
    c = 112.0
    return g(circle(c, c, 96, P.INK, None, opacity=0.45), padlock(170, 156, 0.62))


def map_marker():
    """A red flag on a pole, pivot at the pole's foot."""
    pole = g(path("M40 24 L40 156", "none", P.INK, 14), path("M40 24 L40 156", "none", P.WOOD_LIGHT, 6))
    flag = path("M44 26 L130 40 L108 64 L128 90 L44 82 Z", P.UI_RED, P.INK, OUT)
    knob = circle(40, 22, 10, P.GOLD, P.INK, IN)
    return g(pole, flag, path("M54 40 L112 48", "none", "#ff8f84", 6), knob)


def map_dot():
    return g(circle(22, 24, 16, P.DIRT_DARK, P.INK, IN + 1), circle(22, 22, 16, P.DIRT_LIGHT, P.INK, IN + 1))


def arrow(double, left):
    W = 224.0 if double else 192.0
    H = 192.0
    c = H / 2

    def head(x):
        pts = [(x - 30, c - 40), (x + 26, c), (x - 30, c + 40)]
        if left:
            pts = [(W - px, py) for px, py in pts]
        return poly(pts, P.WHITE, P.INK, OUT)

    heads = [head(W / 2 - 22), head(W / 2 + 26)] if double else [head(W / 2 + 4)]
    plate = g(rect(8, 18, W - 16, H - 22, P.UI_BLUE_DARK, P.INK, BTN_OUT, rx=60), rect(8, 8, W - 16, H - 22, P.UI_BLUE, P.INK, BTN_OUT, rx=60))
    return g(plate, *heads)


def shop_button(face, dark):
    W, H = 400.0, 184.0
    return g(rect(8, 22, W - 16, H - 30, dark, P.INK, BTN_OUT, rx=40), rect(8, 8, W - 16, H - 30, face, P.INK, BTN_OUT, rx=40),
             path(f"M50 32 L{W - 50} 32", "none", P.WHITE, 10, opacity=0.4))


def pip(on):
    c = 30.0
    if on:
        return g(poly(star_points(c, c + 2, 5, 26, 12), P.GOLD, P.INK, IN + 1), poly(star_points(c - 3, c - 1, 5, 11, 5), P.GOLD_LIGHT, None))
    return g()


def pip_slot(count):
    W = 40.0 * count + 20
    return g(rect(4, 4, (W - 4) * 2 - 4, 64, P.WOOD_DARK, P.INK, IN + 1, rx=32),
             # Empty places are sunken stars outlined in ink, so "none bought yet" reads as five places to fill
             # (dark stars without an outline vanished into the wood on a phone).
             *[poly(star_points(60 + 80 * i, 37, 5, 22, 10), P.WOOD, P.INK, 3) for i in range(count)])


def card(face, frame):
    W, H = 720.0, 1000.0
    return g(rect(10, 22, W - 20, H - 32, P.WOOD_DARK, P.INK, BTN_OUT, rx=40), rect(10, 10, W - 20, H - 32, frame, P.INK, BTN_OUT, rx=40),
             rect(34, 34, W - 68, H - 80, face, P.INK, OUT, rx=26),
             rect(50, 120, W - 100, 330, P.WHITE, None, rx=24, opacity=0.25))


def tab(face, dark):
    W, H = 560.0, 192.0
    return g(rect(8, 8, W - 16, H - 8, dark, P.INK, BTN_OUT, rx=50), rect(8, 8, W - 16, H - 30, face, P.INK, BTN_OUT, rx=50),
             path(f"M60 34 L{W - 60} 34", "none", P.WHITE, 10, opacity=0.4))


def board():
    W, H = 2480.0, 1120.0
    return g(rect(10, 26, W - 20, H - 36, P.WOOD_DARK, P.INK, BTN_OUT, rx=60), rect(10, 10, W - 20, H - 36, P.WOOD, P.INK, BTN_OUT, rx=60),
             path(f"M80 34 L{W - 80} 34", "none", P.WOOD_LIGHT, 10),
             rect(44, 44, W - 88, H - 110, P.UI_PANEL_SHADE, P.INK, OUT, rx=36),
             *[circle(x, y, 12, P.WOOD_LIGHT, P.INK, 4) for x, y in ((28, 28), (W - 28, 28), (28, H - 40), (W - 28, H - 40))])


def register():
    add = sprites.add
    add("menu_title", "menu", 1520, 300, (760, 150), ribbon(P.ROOF, P.ROOF_DARK, w=1100, h=200, cx=760, y=60),
        note="the menu's title ribbon; the game's name is a label over it")
    add("map_button", "menu", 224, 236, (112, 112), map_button(), note="a level stone of the map; its number is a label over it")
    add("map_ring", "menu", 248, 248, (124, 124), map_ring(), note="the gold ring round a level stone")
    add("map_lock", "menu", 224, 224, (112, 112), map_lock(), note="covers a locked item in the shop")
    add("map_lock_corner", "menu", 224, 224, (112, 112), map_lock_corner(),
        note="covers a locked level stone of the map; the padlock sits low right, clear of the number")
    add("map_marker", "menu", 144, 164, (40, 156), map_marker(), note="the flag over the next level to play; pivot: the pole's foot")
    add("map_dot", "menu", 44, 48, (22, 22), map_dot(), note="one stepping stone of the map's path")
    add("map_arrow_right", "menu", 192, 192, (96, 96), arrow(False, False), note="step scroll towards later levels")
    add("map_arrow_left", "menu", 192, 192, (96, 96), arrow(False, True), note="step scroll towards earlier levels")
    add("map_arrow_fast_right", "menu", 224, 192, (112, 96), arrow(True, False), note="fast scroll towards later levels")
    add("map_arrow_fast_left", "menu", 224, 192, (112, 96), arrow(True, True), note="fast scroll towards earlier levels")
    add("shop_button", "menu", 400, 184, (200, 92), shop_button(P.UI_GREEN, P.UI_GREEN_DARK), note="affordable look of a price button")
    add("shop_button_grey", "menu", 400, 184, (200, 92), shop_button("#a39b92", "#6f6861"), note="greyed look: too few coins or at the top")
    add("shop_pip", "menu", 60, 60, (30, 30), pip(True), note="one upgrade level bought")
    add("shop_pip_slot", "menu", 440, 72, (220, 36), pip_slot(5), note="the backing of an upgrade line's five pips")
    add("shop_pip_slot4", "menu", 360, 72, (180, 36), pip_slot(4), note="the backing of an upgrade line's four pips")
    add("shop_card", "menu", 720, 1000, (360, 500), card(P.UI_PANEL, P.WOOD), note="a weapon or item card of the shop")
    add("shop_card_locked", "menu", 720, 1000, (360, 500), card("#4a3a2e", P.GUNMETAL), note="the unlock panel over a card not owned yet")
    add("shop_tab", "menu", 560, 192, (280, 96), tab(P.UI_ORANGE, P.UI_ORANGE_DARK), note="the chosen tab")
    add("shop_tab_off", "menu", 560, 192, (280, 96), tab("#a39b92", "#6f6861"), note="a tab not chosen")
    add("shop_board", "menu", 2480, 1120, (1240, 560), board(), note="the shop's backing board")
