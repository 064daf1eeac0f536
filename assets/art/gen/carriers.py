"""The flying carriers: the item UFO that drops stock when shot, the coin balloon, the big arrival UFO of the
UFO levels with its tractor beam, and the rotating light behind the menu's title."""

import math

import palette as P
import sprites
from svg import OUT, IN, circle, ellipse, g, line, path, poly, rect, star_points

HULL = "#9fb8c6"
HULL_LIGHT = "#d6e6ee"
HULL_DARK = "#5f7a8a"
DOME = "#9fe6c8"
DOME_LIGHT = "#e2fff2"
DOME_DARK = "#4fb892"
BEAM = "#fff3a8"


def saucer(cx, cy, w, h, lights_on, dome_r, n_lights=5):
    """A round flying saucer: a glass dome on a flat hull with a belt of lights; `lights_on` picks which half
    of the lights glows, so two frames make them chase."""
    dome = g(
        path(f"M{cx - dome_r} {cy} A{dome_r} {dome_r * 0.9} 0 0 1 {cx + dome_r} {cy} Z", DOME),
        path(f"M{cx - dome_r * 0.55} {cy - dome_r * 0.35} q{dome_r * 0.2} {-dome_r * 0.4} {dome_r * 0.6} {-dome_r * 0.45}",
             "none", DOME_LIGHT, IN + 2),
    )
    hull = g(
        ellipse(cx, cy + h * 0.12, w / 2, h / 2, HULL_DARK),
        ellipse(cx, cy, w / 2, h / 2, HULL),
        path(f"M{cx - w * 0.38} {cy - h * 0.16} q{w * 0.38} {-h * 0.28} {w * 0.76} 0", "none", HULL_LIGHT, IN + 1),
    )
    lights = []
    for i in range(n_lights):
        t = (i + 0.5) / n_lights
        x = cx - w * 0.4 + t * w * 0.8
        y = cy + h * 0.12 + math.sin(t * math.pi) * h * 0.12
        on = (i % 2 == 0) == lights_on
        lights.append(circle(x, y, h * 0.1, P.GLASS_LIT if on else P.GUNMETAL_LIGHT, sw=IN))
    foot = ellipse(cx, cy + h * 0.52, w * 0.16, h * 0.13, HULL_DARK)
    return g(foot, dome, hull, *lights)


def item_ufo(lights_on):
    return g(saucer(108, 80, 196, 60, lights_on, 44),
             circle(108, 58, 14, P.SKIN["goblin1"][0], sw=IN),
             circle(103, 55, 3.5, P.EYE, None), circle(113, 55, 3.5, P.EYE, None))


def arrival_ufo(lights_on):
    """The mothership: twice the item UFO's width, with a flat display deck where the stock it takes shows."""
    return g(saucer(240, 150, 440, 120, lights_on, 96, n_lights=9),
             rect(150, 118, 180, 40, P.GUNMETAL, rx=14),
             rect(160, 126, 160, 24, P.GUNMETAL_DARK, None, rx=10))


def beam():
    """The tractor beam under the arrival UFO: a pale cone, drawn half transparent."""
    return g(
        poly([(70, 8), (110, 8), (172, 392), (8, 392)], BEAM, P.INK, IN, opacity=0.55),
        *(ellipse(90, 80 + i * 90, 30 + i * 18, 8 + i * 3, "none", P.GOLD_LIGHT, IN, opacity=0.7) for i in range(4)),
    )


def balloon():
    """A round hot-air balloon with a coin on its envelope and a small basket; pivot at the envelope's centre."""
    cx, cy, r = 84, 84, 70
    stripes = g(
        path(f"M{cx} {cy - r} C{cx - 44} {cy - r + 20} {cx - 44} {cy + r - 30} {cx - 10} {cy + r + 6}", "none", P.ROOF_DARK, IN),
        path(f"M{cx} {cy - r} C{cx + 44} {cy - r + 20} {cx + 44} {cy + r - 30} {cx + 10} {cy + r + 6}", "none", P.ROOF_DARK, IN),
    )
    envelope = path(
        f"M{cx} {cy - r} C{cx + r * 1.4} {cy - r} {cx + r * 0.9} {cy + r * 0.7} {cx + 14} {cy + r + 8} "
        f"L{cx - 14} {cy + r + 8} C{cx - r * 0.9} {cy + r * 0.7} {cx - r * 1.4} {cy - r} {cx} {cy - r} Z",
        P.ROOF,
    )
    shine = path(f"M{cx - 44} {cy - 30} q6 -28 34 -40", "none", P.ROOF_LIGHT, 8)
    coin = g(circle(cx, cy - 4, 26, P.GOLD), circle(cx, cy - 4, 17, "none", P.GOLD_DARK, 4),
             rect(cx - 4, cy - 16, 8, 24, P.GOLD_DARK, None, rx=3))
    ropes = g(line(cx - 12, cy + r + 8, cx - 16, cy + r + 40, P.INK, IN), line(cx + 12, cy + r + 8, cx + 16, cy + r + 40, P.INK, IN))
    basket = g(rect(cx - 22, cy + r + 38, 44, 28, P.WOOD, rx=6),
               line(cx - 22, cy + r + 50, cx + 22, cy + r + 50, P.WOOD_DARK, IN))
    return g(ropes, basket, envelope, stripes, shine, coin)


def light_rays():
    """Soft golden rays that turn slowly behind the menu's title."""
    cx = cy = 256
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        b = math.radians(i * 30 + 12)
        rays.append(poly([(cx, cy), (cx + 250 * math.cos(a), cy + 250 * math.sin(a)),
                          (cx + 250 * math.cos(b), cy + 250 * math.sin(b))], P.GOLD_LIGHT, None, opacity=0.55))
    glow = circle(cx, cy, 90, P.FIRE_CORE, None, opacity=0.7)
    return g(*rays, glow)


def sparkle():
    return g(poly(star_points(40, 40, 4, 34, 10), P.GOLD_LIGHT, P.INK, IN))


def register():
    add = sprites.add
    for i in range(2):
        add(f"ufo_item_{i}", "world", 216, 136, (108, 80), item_ufo(i == 0),
            note="the item UFO; two frames chase its lights; pivot: the hull's centre")
        add(f"ufo_arrival_{i}", "world", 480, 240, (240, 150), arrival_ufo(i == 0),
            note="the arrival UFO of the UFO levels; the stock it takes shows on its deck; pivot: hull centre")
    sprites.animation("ufo_item_fly", ["ufo_item_0", "ufo_item_1"], 0.2, True)
    sprites.animation("ufo_arrival_fly", ["ufo_arrival_0", "ufo_arrival_1"], 0.25, True)
    add("ufo_beam", "world", 180, 400, (90, 8), beam(), note="the arrival UFO's tractor beam; pivot: its top")
    add("balloon", "world", 168, 240, (84, 84), balloon(), note="the coin balloon; pivot: the envelope's centre")
    add("light_rays", "ui", 512, 512, (256, 256), light_rays(), note="turns behind the menu's title; pivot: centre")
    add("sparkle", "world", 80, 80, (40, 40), sparkle(), note="a glint where a carrier is hit")
