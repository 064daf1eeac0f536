"""The rest of the enemy roster: the spear runner (6), the armoured goblin (7), the witch (8), the ogre (9), the
imp (10), the bomb-thrower (13) and the five elite gunners (14-18). Each has a silhouette and an accent of its
own, so that the kinds read apart in grey too; docs/art.md lists them."""

import math

import palette as P
from goblins import muzzle_puff
from rig import Goblin, Pose, register_kind, walk_poses
from svg import circle, ellipse, g, limb, line, path, poly, rect, rot, tr

# accents of the new kinds (one each; docs/art.md has the table)
YELLOW = "#f2c21b"  # 6 spear runner: feathered headband
STEEL_PLUME = "#d8433a"  # 7 armoured goblin: the plume on a steel helmet
MAGENTA = "#b8368f"  # 8 witch: robe and hat band
MAGENTA_DARK = "#862468"
BONE = "#efe4c8"  # 9 ogre: bone necklace and tusks
OGRE_FUR = "#8a6a48"
IMP_WING = "#9c3b46"  # 10 imp: bat wings
IMP_WING_DARK = "#6f2630"
BOMB_ORANGE = "#e9782a"  # 13 bomb-thrower: goggles strap and satchel
CRIMSON = "#b8263f"  # 14 blunderbuss pirate
HOOD = "#5b7a3a"  # 15 crossbowman's hood
HOOD_DARK = "#43602a"
OLIVE_DRAB = "#7b7a3a"  # 16 cannoneer
SNOW_CAP = "#f1ede4"  # 17 marksman's fur cap
GOLD_COAT = "#d9a520"  # 18 captain's coat and plumes


def frame_sign(pose):
    return 1 if pose.extra.get("frame", 0) % 2 else -1


def stroke2(d, under, over, w):
    """A line drawn as an outlined band: a dark stroke with a coloured one on top."""
    return path(d, "none", P.INK, w + 5) + path(d, "none", over if over else under, w)


# ----------------------------------------------------------------------------------------------- held things
def long_spear(length=120.0):
    """A long spear with a broad yellow-bound head; the grip is at the origin and it points up."""
    L = length
    return g(
        limb(0, 30, 0, -L, 5.0, P.WOOD, 3.5),
        path(f"M-9 {-L + 2} L0 {-L - 30} L9 {-L + 2} C3 {-L - 3} -3 {-L - 3} -9 {-L + 2} Z", P.METAL),
        line(-2.5, -L - 5, 0, -L - 24, P.METAL_LIGHT, 2.5),
        rect(-5, -L - 1, 10, 10, YELLOW, P.INK, 3, rx=2),
        path(f"M4 {-L + 10} q12 6 8 20", "none", YELLOW, 4),
    )


def war_hammer(length=78.0):
    L = length
    return g(
        limb(0, 14, 0, -L, 7, P.WOOD_DARK, 4),
        rect(-22, -L - 16, 44, 24, P.METAL, P.INK, 5, rx=4),
        rect(-22, -L - 16, 10, 24, P.METAL_DARK, P.INK, 3.5, rx=2),
        line(-8, -L - 12, 16, -L - 12, P.METAL_LIGHT, 3),
    )


def staff(length=96.0):
    """The witch's crooked staff with a glowing orb caught in its hook."""
    L = length
    d = f"M0 22 C-3 {-L * 0.3} 4 {-L * 0.6} -1 {-L * 0.9} C-4 {-L * 1.05} 10 {-L * 1.15} 14 {-L * 1.0}"
    glow = circle(6, -L * 1.0, 15, "#f6c6ec", None, opacity=0.55)
    orb = circle(6, -L * 1.0, 9, "#e78ad0", P.INK, 3.5)
    shine = circle(3, -L * 1.0 - 3, 3, P.WHITE, None)
    return g(glow, stroke2(d, P.WOOD_DARK, None, 5), orb, shine)


def tree_club(length=110.0):
    L = length
    d = f"M-7 18 L-9 {-L * 0.4} C-26 {-L * 0.6} -30 {-L * 0.98} -4 {-L} C22 {-L * 1.02} 28 {-L * 0.6} 9 {-L * 0.4} L8 18 Z"
    stubs = g(poly([(-18, -L * 0.7), (-34, -L * 0.78), (-20, -L * 0.62)], P.WOOD_DARK, P.INK, 3.5),
              poly([(16, -L * 0.82), (32, -L * 0.9), (18, -L * 0.72)], P.WOOD_DARK, P.INK, 3.5))
    rings = g(circle(-6, -L * 0.78, 5, "none", P.WOOD_DARK, 3), line(-2, -L * 0.5, -4, -L * 0.3, P.WOOD_LIGHT, 3.5))
    strap = rect(-10, -L * 0.28, 20, 9, BONE, P.INK, 3, rx=2)
    return g(stubs, path(d, P.WOOD), rings, strap)


def trident(length=84.0):
    L = length
    prongs = g(*[stroke2(f"M{x} {-L + 4} L{x} {-L - 18}", P.GOLD, None, 3) for x in (-10, 0, 10)])
    bar = rect(-13, -L, 26, 7, P.GOLD, P.INK, 3, rx=2)
    return g(limb(0, 16, 0, -L, 4.5, "#3c2a33", 3.5), prongs, bar)


def bomb(r=15.0, lit=True):
    """A round black bomb with a fuse; centred on the origin."""
    out = [circle(0, 0, r, P.GUNMETAL_DARK),
           path(f"M{-r * 0.5} {-r * 0.3} q{r * 0.2} {-r * 0.45} {r * 0.6} {-r * 0.5}", "none", P.GUNMETAL_LIGHT, 4),
           rect(-5, -r - 6, 10, 8, P.GUNMETAL, P.INK, 3, rx=2), path(f"M0 {-r - 6} q3 -8 9 -9", "none", P.INK, 3)]
    if lit:
        out.append(circle(9, -r - 16, 5, P.FIRE_YELLOW, P.INK, 2))
        out.append(circle(9, -r - 16, 2, P.FIRE_CORE, None))
    return g(*out)


def blunderbuss(length=70.0):
    L = length
    stock = path("M-6 -6 L-6 16 C-8 26 -10 34 -12 44 L8 48 C8 36 7 26 7 16 L6 -6 Z", P.WOOD_DARK)
    barrel = path(f"M-4 0 L-5 {-L} L-14 {-L - 14} L14 {-L - 14} L5 {-L} L4 0 Z", P.GOLD_DARK)
    lip = rect(-15, -L - 18, 30, 6, P.GOLD, P.INK, 3, rx=2)
    return g(stock, barrel, lip, rect(-7, -L * 0.4, 14, 5, P.GOLD, P.INK, 2.5, rx=1))


def crossbow():
    stock = rect(-5, -70, 10, 88, P.WOOD, P.INK, 4, rx=2)
    bow = stroke2("M-34 -58 C-20 -74 20 -74 34 -58", HOOD_DARK, None, 5)
    string = path("M-34 -58 L0 -44 L34 -58", "none", P.FUR, 2.5)
    bolt = g(line(0, -44, 0, -86, P.WOOD_LIGHT, 4), poly([(-5, -84), (0, -96), (5, -84)], P.METAL, P.INK, 2.5))
    return g(stock, bolt, bow, string)


def hand_cannon():
    """A short cannon carried on the shoulder, mouth forward (up in the held frame)."""
    tube = path("M-11 30 L-12 -52 L12 -52 L11 30 Z", P.GUNMETAL)
    mouth = rect(-16, -62, 32, 12, P.GUNMETAL_DARK, P.INK, 4, rx=3)
    bands = g(rect(-14, -20, 28, 7, OLIVE_DRAB, P.INK, 3, rx=2), rect(-13, 14, 26, 7, OLIVE_DRAB, P.INK, 3, rx=2))
    return g(tube, mouth, bands, line(-4, -44, -4, 20, P.GUNMETAL_LIGHT, 3))


def scoped_rifle(length=112.0):
    L = length
    stock = path("M-6 -8 L-6 18 C-8 30 -10 40 -12 50 L8 54 C8 42 7 30 7 18 L6 -8 Z", P.WOOD_DARK)
    barrel = rect(-2.5, -L, 5, L + 8, P.GUNMETAL, P.INK, 3.5, rx=2)
    scope = g(rect(-14, -40, 9, 34, P.GUNMETAL_DARK, P.INK, 3, rx=3), circle(-9.5, -42, 5, P.ICE_LIGHT, P.INK, 2.5))
    return g(stock, barrel, scope)


def pistol():
    return g(rect(-4, -34, 8, 34, P.GUNMETAL, P.INK, 3.5, rx=2), path("M-5 0 L-5 14 L6 16 L6 0 Z", P.WOOD_DARK),
             rect(-5, -36, 10, 5, P.GOLD, P.INK, 2.5, rx=1))


def gun_anchor(kind, pose, length):
    """Where a held gun's muzzle is, in canvas px: the front hand plus the held angle."""
    hx, hy = kind.hand(True, pose)
    psi = math.radians(pose.arm_front[1])
    return kind.to_canvas(hx + math.sin(psi) * length, hy - math.cos(psi) * length, pose, upper=False)


# ----------------------------------------------------------------------------------------------- kinds
class SpearRunner(Goblin):
    """Type 6: small and wiry, leaning into a run, a feathered yellow headband and a long spear held forward."""

    name = "goblin6"
    k = 0.92
    canvas = (320, 208)
    foot = (184, 186)
    leg_len = 30.0
    leg_w = 12.0
    torso_w = 34.0
    head_r = 23.0
    arm_w = 10.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        y0 = self.hip_y - 6 + b
        loin = path(f"M{-w} {y0} L{w} {y0} L{w * 0.6} {y0 + 18} L0 {y0 + 10} L{-w * 0.6} {y0 + 18} Z", P.CLOTH_BROWN)
        sash = stroke2(f"M{w} {self.shoulder_y + b} L{-w} {y0}", YELLOW, None, 5)
        return g(loin, sash)

    def gear(self, hx, hy, pose):
        r = self.head_r
        s = frame_sign(pose)
        band = stroke2(f"M{hx - r * 1.0} {hy - r * 0.45} C{hx - r * 0.5} {hy - r * 0.8} {hx + r * 0.5} {hy - r * 0.8} {hx + r * 1.02} {hy - r * 0.45}",
                       YELLOW, None, 6)
        feather = g(path(f"M{hx + r * 0.7} {hy - r * 0.7} C{hx + r * 1.4} {hy - r * 1.8} {hx + r * 2.2} {hy - r * 1.9 + s * 3} "
                         f"{hx + r * 2.4} {hy - r * 2.2 + s * 3} C{hx + r * 1.9} {hy - r * 1.3} {hx + r * 1.3} {hy - r * 0.8} {hx + r * 0.7} {hy - r * 0.7} Z",
                         P.FLOWER_WHITE),
                    line(hx + r * 0.8, hy - r * 0.75, hx + r * 2.2, hy - r * 2.0 + s * 3, P.ACCENT_RED, 2.5))
        return g(feather, band)

    def weapon(self, pose):
        return long_spear()

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(70.0, -70.0), swing=34.0, bob=6.0, arm_swing=6.0)
        for p in walk:
            p.lean = 14
        attack = [
            Pose(arm_front=(40, -40), arm_back=(-20, 0), lean=0, leg_near=14, leg_far=-12, mouth="shout"),
            Pose(arm_front=(95, -88), arm_back=(30, 0), lean=18, leg_near=30, leg_far=-24, mouth="shout", eyes="squint"),
            Pose(arm_front=(80, -76), arm_back=(10, 0), lean=10, leg_near=20, leg_far=-16),
        ]
        return walk, attack


class ArmouredGoblin(Goblin):
    """Type 7: broad and stiff in a steel breastplate and a bucket helmet with a red plume; a war hammer."""

    name = "goblin7"
    k = 1.15
    canvas = (272, 272)
    foot = (150, 244)
    torso_w = 54.0
    leg_w = 17.0
    arm_w = 14.0
    hand_r = 10.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 6 + b, self.hip_y + 10 + b
        plate = path(f"M{-w * 1.1} {top + 6} C{-w * 0.5} {top - 4} {w * 0.5} {top - 4} {w * 1.1} {top + 6} L{w * 1.0} {bot} "
                     f"C{w * 0.3} {bot + 8} {-w * 0.3} {bot + 8} {-w * 1.05} {bot} Z", P.METAL)
        ridge = line(-2, top + 4, -2, bot + 2, P.METAL_LIGHT, 4)
        rivets = g(*[circle(x, y, 2.6, P.METAL_DARK, None) for x, y in ((-w * 0.75, top + 12), (w * 0.75, top + 12),
                                                                         (-w * 0.8, bot - 6), (w * 0.8, bot - 6))])
        skirt = g(*[rect(x, bot - 2, w * 0.62, 14, P.METAL_DARK, P.INK, 3.5, rx=2) for x in (-w * 1.0, -w * 0.32, w * 0.36)])
        pauldron = path(f"M{w * 0.1} {top + 2} C{w * 0.4} {top - 14} {w * 1.3} {top - 12} {w * 1.4} {top + 8} "
                        f"C{w * 0.9} {top + 4} {w * 0.4} {top + 8} {w * 0.1} {top + 2} Z", P.METAL)
        return g(skirt, plate, ridge, rivets, pauldron)

    def head_shape(self, hx, hy, pose):
        r = self.head_r
        return rect(hx - r * 1.1, hy - r * 1.2, r * 2.2, r * 2.0, P.METAL, P.INK, 6, rx=r * 0.5)

    def face(self, hx, hy, pose):
        r = self.head_r
        slit = rect(hx - r * 1.12, hy - r * 0.42, r * 1.25, r * 0.36, P.GUNMETAL_DARK, P.INK, 3.5, rx=3)
        if pose.eyes == "dead":
            eyes = g(line(hx - r * 0.8, hy - r * 0.38, hx - r * 0.55, hy - r * 0.1, P.EYE, 3),
                     line(hx - r * 0.8, hy - r * 0.1, hx - r * 0.55, hy - r * 0.38, P.EYE, 3))
        else:
            ry = 0.06 if pose.eyes == "squint" else 0.1
            eyes = g(ellipse(hx - r * 0.75, hy - r * 0.24, r * 0.14, r * ry, P.EYE, None),
                     ellipse(hx - r * 0.3, hy - r * 0.24, r * 0.16, r * ry, P.EYE, None))
        grille = g(*[line(hx - r * (0.95 - i * 0.22), hy + r * 0.2, hx - r * (0.95 - i * 0.22), hy + r * 0.6, P.METAL_DARK, 3)
                     for i in range(4)])
        return g(slit, eyes, grille)

    def ears(self, hx, hy, pose):
        return ""

    def gear(self, hx, hy, pose):
        r = self.head_r
        s = frame_sign(pose)
        plume = path(f"M{hx - r * 0.2} {hy - r * 1.2} C{hx + r * 0.2} {hy - r * 2.2} {hx + r * 1.4} {hy - r * 2.0 + s * 2} "
                     f"{hx + r * 1.9} {hy - r * 1.1 + s * 2} C{hx + r * 1.2} {hy - r * 1.4} {hx + r * 0.6} {hy - r * 1.3} {hx + r * 0.3} {hy - r * 1.15} Z",
                     STEEL_PLUME)
        crest = rect(hx - r * 0.35, hy - r * 1.38, r * 0.7, r * 0.26, P.METAL_DARK, P.INK, 3.5, rx=3)
        return g(plume, crest)

    def weapon(self, pose):
        return war_hammer()

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(16.0, 14.0), swing=16.0, bob=2.0, arm_swing=4.0)
        attack = [
            Pose(arm_front=(195, 40), arm_back=(-25, 0), lean=-8, leg_near=12, leg_far=-10, mouth="shout"),
            Pose(arm_front=(70, -110), arm_back=(20, 0), lean=12, leg_near=20, leg_far=-16, squash=0.95, eyes="squint"),
            Pose(arm_front=(45, -135), arm_back=(10, 0), lean=8, leg_near=16, leg_far=-12),
        ]
        return walk, attack


class Witch(Goblin):
    """Type 8: the witch in a long magenta robe, a wide-brimmed pointed hat and a staff with a glowing orb. She
    vanishes by herself in a puff (her own clip and effect)."""

    name = "goblin8"
    canvas = (256, 288)
    foot = (136, 262)
    leg_len = 24.0
    torso_w = 40.0
    head = (-6.0, -104.0)
    head_r = 24.0

    def leg(self, angle, far, pose):
        return super().leg(angle * 0.4, far, pose)

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        s = frame_sign(pose)
        top = self.shoulder_y - 4 + b
        robe = path(f"M{-w * 0.9} {top + 4} C{-w * 0.4} {top - 4} {w * 0.4} {top - 4} {w * 0.9} {top + 4} "
                    f"L{w * 1.7 + s * 3} {-4} L{w * 0.4} {-8} L{-w * 0.2} {-2} L{-w * 0.9} {-8} L{-w * 1.7 - s * 3} {-4} Z", MAGENTA)
        fold = path(f"M{-w * 0.1} {top + 14} L{-w * 0.5} {-8}", "none", MAGENTA_DARK, 4)
        belt = rect(-w * 1.0, self.hip_y - 6 + b, w * 2.0, 7, P.GOLD, P.INK, 3, rx=2)
        return g(robe, fold, belt)

    def head_shape(self, hx, hy, pose):
        r = self.head_r
        hair = path(f"M{hx + r * 0.2} {hy - r * 0.7} C{hx + r * 1.6} {hy - r * 0.2} {hx + r * 1.5} {hy + r * 1.3} {hx + r * 1.9} {hy + r * 1.9} "
                    f"C{hx + r * 0.9} {hy + r * 1.6} {hx + r * 0.7} {hy + r * 0.6} {hx + r * 0.2} {hy + r * 0.2} Z", "#3a2a4a")
        return g(hair, super().head_shape(hx, hy, pose))

    def nose(self, hx, hy):
        r = self.head_r
        d = (f"M{hx - r * 0.45} {hy - r * 0.25} C{hx - r * 1.2} {hy - r * 0.2} {hx - r * 1.8} {hy + r * 0.45} {hx - r * 1.5} {hy + r * 0.7} "
             f"C{hx - r * 1.3} {hy + r * 0.55} {hx - r * 0.8} {hy + r * 0.35} {hx - r * 0.45} {hy + r * 0.2}")
        wart = circle(hx - r * 1.25, hy + r * 0.2, 3, self.skin_dark, P.INK, 2)
        return g(path(d, self.skin), wart)

    def ears(self, hx, hy, pose):
        return ""

    def gear(self, hx, hy, pose):
        r = self.head_r
        s = frame_sign(pose)
        brim = ellipse(hx, hy - r * 0.7, r * 1.9, r * 0.36, "#3a2a4a")
        cone = path(f"M{hx - r * 1.0} {hy - r * 0.8} L{hx + r * 0.3} {hy - r * 3.0} L{hx + r * 1.6 + s * 2} {hy - r * 2.6} "
                    f"L{hx + r * 0.8} {hy - r * 2.3} L{hx + r * 1.0} {hy - r * 0.8} Z", "#3a2a4a")
        band = path(f"M{hx - r * 0.95} {hy - r * 1.05} L{hx + r * 0.98} {hy - r * 1.05}", "none", MAGENTA, 7)
        pts = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            rr = r * (0.34 if i % 2 == 0 else 0.15)
            pts.append((hx + r * 0.05 + math.cos(a) * rr, hy - r * 1.8 + math.sin(a) * rr))
        star = poly(pts, P.GOLD, P.INK, 2)
        return g(cone, brim, band, star)

    def anchors(self, pose):
        a = super().anchors(pose)
        a["bar"] = (a["bar"][0], a["bar"][1] - 40)
        return a

    def weapon(self, pose):
        return staff()

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(30.0, 6.0), swing=14.0, bob=3.0, arm_swing=5.0)
        attack = [
            Pose(arm_front=(120, -20), arm_back=(-20, 0), lean=-6, mouth="shout"),
            Pose(arm_front=(75, -70), arm_back=(40, 0), lean=12, mouth="shout", eyes="squint"),
            Pose(arm_front=(60, -50), arm_back=(20, 0), lean=8),
        ]
        return walk, attack


class Ogre(Goblin):
    """Type 9: the ogre, twice a goblin's size, grey-green and fur-shouldered, a bone necklace and a tree-trunk club."""

    name = "goblin9"
    k = 1.85
    canvas = (576, 480)
    foot = (352, 400)
    drop_lift = 20.0
    hip_y = -30.0
    leg_len = 22.0
    leg_w = 20.0
    shoulder_y = -76.0
    torso_w = 70.0
    head = (-24.0, -90.0)
    head_r = 21.0
    arm_len = 34.0
    arm_w = 18.0
    hand_r = 12.0

    def torso(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 10 + b, self.hip_y + 8 + b
        d = (f"M{-w * 0.9} {top + 16} C{-w * 1.3} {top + 34} {-w * 1.2} {bot} {-w * 0.7} {bot + 2} "
             f"C{-w * 0.2} {bot + 8} {w * 0.5} {bot + 8} {w * 0.9} {bot} C{w * 1.2} {bot - 12} {w * 1.25} {top + 4} {w * 0.5} {top - 4} "
             f"C{0} {top - 10} {-w * 0.6} {top} {-w * 0.9} {top + 16} Z")
        return g(path(d, self.skin), self.clothes(pose))

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        y = self.hip_y + b
        top = self.shoulder_y - 10 + b
        fur = path(f"M{-w * 0.3} {top} C{w * 0.2} {top - 12} {w * 1.2} {top - 8} {w * 1.2} {top + 10} L{w * 1.0} {top + 4} L{w * 0.8} {top + 14} "
                   f"L{w * 0.5} {top + 4} L{w * 0.2} {top + 12} L{-w * 0.1} {top + 4} Z", OGRE_FUR)
        loin = path(f"M{-w * 0.8} {y - 6} L{w * 0.9} {y - 6} L{w * 0.6} {y + 16} L{-w * 0.1} {y + 10} L{-w * 0.7} {y + 16} Z", OGRE_FUR)
        rope = path(f"M{-w * 0.9} {y - 8} L{w * 0.95} {y - 8}", "none", P.LEATHER, 7)
        beads = g(*[ellipse(-w * 0.6 + i * 9, top + 22 - abs(i - 2) * 2, 4, 6, BONE, P.INK, 2.5) for i in range(5)])
        return g(loin, rope, fur, beads)

    def ears(self, hx, hy, pose):
        r = self.head_r
        return ellipse(hx + r * 0.9, hy - r * 0.1, r * 0.35, r * 0.5, self.skin_dark)

    def mouth(self, hx, hy, pose):
        out = super().mouth(hx, hy, pose)
        if pose.mouth == "dead":
            return out
        r = self.head_r
        tusks = g(poly([(hx - r * 0.9, hy + r * 0.5), (hx - r * 0.95, hy - r * 0.05), (hx - r * 0.65, hy + r * 0.45)], BONE, P.INK, 3),
                  poly([(hx - r * 0.1, hy + r * 0.5), (hx - r * 0.05, hy - r * 0.02), (hx + r * 0.18, hy + r * 0.45)], BONE, P.INK, 3))
        return g(out, tusks)

    def brows(self, hx, hy, pose):
        r = self.head_r
        return path(f"M{hx + r * 0.25} {hy - r * 0.6} L{hx - r * 1.05} {hy - r * 0.55}", "none", P.INK, 7)

    def gear(self, hx, hy, pose):
        r = self.head_r
        return g(*[path(f"M{hx + r * t} {hy - r * 0.9} q{r * 0.1} {-r * 0.5} {r * 0.4} {-r * 0.4}", "none", P.INK, 3) for t in (-0.3, 0.1, 0.4)])

    def weapon(self, pose):
        return tree_club()

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(20.0, 40.0), swing=14.0, bob=3.0, arm_swing=5.0)
        attack = [
            Pose(arm_front=(200, 60), arm_back=(-20, 0), lean=-10, leg_near=10, leg_far=-8, mouth="shout"),
            Pose(arm_front=(72, -108), arm_back=(25, 0), lean=14, leg_near=18, leg_far=-14, mouth="shout", eyes="squint", squash=0.93),
            Pose(arm_front=(50, -125), arm_back=(12, 0), lean=8, leg_near=14, leg_far=-10),
        ]
        return walk, attack


class Imp(Goblin):
    """Type 10: the imp, small and quick, horns, red bat wings, a pointed tail and a little golden trident."""

    name = "goblin10"
    k = 0.72
    canvas = (224, 192)
    foot = (116, 172)
    head_r = 28.0

    def behind(self, pose):
        if pose.extra.get("dead"):
            return ""
        s = frame_sign(pose)
        top = self.shoulder_y + pose.bob
        hip = self.hip_y + pose.bob
        wing = path(f"M6 {top + 6} C22 {top - 30 + s * 8} 56 {top - 44 + s * 8} 74 {top - 26 + s * 8} L62 {top - 18 + s * 6} L66 {top - 4 + s * 4} "
                    f"L52 {top - 2 + s * 3} L50 {top + 12} C34 {top + 6} 20 {top + 12} 6 {top + 6} Z", IMP_WING)
        ribs = g(line(8, top + 6, 62, top - 18 + s * 6, IMP_WING_DARK, 3), line(8, top + 6, 52, top - 2 + s * 3, IMP_WING_DARK, 3))
        tail = stroke2(f"M10 {hip} C40 {hip + 10} 46 {hip - 20 + s * 4} 60 {hip - 24 + s * 4}", self.skin_dark, None, 4)
        tip = poly([(56, hip - 22 + s * 4), (72, hip - 36 + s * 4), (66, hip - 16 + s * 4)], IMP_WING, P.INK, 3)
        return g(tail, tip, wing, ribs)

    def ears(self, hx, hy, pose):
        r = self.head_r
        horns = g(path(f"M{hx - r * 0.6} {hy - r * 0.6} C{hx - r * 0.7} {hy - r * 1.3} {hx - r * 0.3} {hy - r * 1.6} {hx - r * 0.05} {hy - r * 1.7} "
                       f"C{hx - r * 0.15} {hy - r * 1.3} {hx - r * 0.1} {hy - r * 0.9} {hx - r * 0.1} {hy - r * 0.8} Z", BONE),
                  path(f"M{hx + r * 0.3} {hy - r * 0.8} C{hx + r * 0.4} {hy - r * 1.4} {hx + r * 0.8} {hy - r * 1.6} {hx + r * 1.05} {hy - r * 1.6} "
                       f"C{hx + r * 0.85} {hy - r * 1.2} {hx + r * 0.8} {hy - r * 0.8} {hx + r * 0.75} {hy - r * 0.6} Z", BONE))
        return g(super().ears(hx, hy, pose), horns)

    def weapon(self, pose):
        return trident()

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(30.0, 10.0), swing=30.0, bob=6.0, arm_swing=10.0)
        attack = [
            Pose(arm_front=(60, -30), arm_back=(-20, 0), lean=-6, mouth="shout"),
            Pose(arm_front=(100, -92), arm_back=(30, 0), lean=16, leg_near=24, leg_far=-18, mouth="shout", eyes="squint"),
            Pose(arm_front=(80, -80), arm_back=(10, 0), lean=8),
        ]
        return walk, attack


class GunnerBase(Goblin):
    """A gun enemy: its frames carry a muzzle anchor where its shell starts."""

    gun_len = 96.0

    def anchors(self, pose):
        a = super().anchors(pose)
        a["muzzle"] = gun_anchor(self, pose, self.gun_len + 4)
        return a

    def fired(self, pose, w):
        fx = pose.extra.get("fire")
        if fx:
            w = g(w, g(muzzle_puff(fx == "flash"), transform=tr(0, -self.gun_len - 4)))
        return w

    @classmethod
    def aim_poses(cls, walk_arm, aim):
        walk = walk_poses(arm=walk_arm, swing=24.0)
        a0, a1 = aim
        attack = [
            Pose(arm_front=(a0, a1), arm_back=(70, 0), lean=2, leg_near=16, leg_far=-14, eyes="squint", mouth="flat"),
            Pose(arm_front=(a0 + 2, a1 + 2), arm_back=(72, 0), lean=-4, leg_near=16, leg_far=-14, eyes="squint", mouth="shout",
                 extra={"fire": "flash"}),
            Pose(arm_front=(a0 + 10, a1 + 16), arm_back=(78, 0), lean=-8, leg_near=12, leg_far=-10, mouth="grin", extra={"fire": "smoke"}),
        ]
        return walk, attack


class BombThrower(GunnerBase):
    """Type 13: goggles on an orange strap, a satchel of bombs, and a lit bomb held high to throw."""

    name = "goblin13"
    canvas = (240, 240)
    foot = (128, 214)
    gun_len = 30.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 2 + b, self.hip_y + 12 + b
        apron = path(f"M{-w * 1.0} {top + 10} L{w * 1.0} {top + 10} L{w * 0.9} {bot} L{-w * 0.95} {bot} Z", P.LEATHER)
        strap = path(f"M{w * 0.9} {top + 4} L{-w * 0.7} {bot - 6}", "none", BOMB_ORANGE, 6)
        satchel = g(rect(-w * 1.25, bot - 16, 22, 18, BOMB_ORANGE, P.INK, 4, rx=3), circle(-w * 1.25 + 11, bot - 20, 7, P.GUNMETAL_DARK, P.INK, 3))
        return g(apron, strap, satchel)

    def gear(self, hx, hy, pose):
        r = self.head_r
        strap = stroke2(f"M{hx - r * 1.0} {hy - r * 0.35} L{hx + r * 1.02} {hy - r * 0.45}", BOMB_ORANGE, None, 5)
        lenses = g(circle(hx - r * 0.25, hy - r * 0.6, r * 0.3, P.ICE_LIGHT, P.INK, 4), circle(hx - r * 0.8, hy - r * 0.58, r * 0.24, P.ICE_LIGHT, P.INK, 4))
        scorch = circle(hx + r * 0.2, hy + r * 0.2, 3, self.skin_dark, None)
        return g(strap, lenses, scorch)

    def weapon(self, pose):
        return g(bomb(lit=True), transform=tr(0, -16))

    def arm(self, front, pose, weapon=True):
        # the bomb has left the hand in the follow-through frame
        return super().arm(front, pose, weapon and not pose.extra.get("thrown"))

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(160.0, 180.0), swing=24.0, arm_swing=4.0)
        attack = [
            Pose(arm_front=(200, 200), arm_back=(-20, 0), lean=-12, leg_near=14, leg_far=-10, mouth="shout"),
            Pose(arm_front=(120, 140), arm_back=(30, 0), lean=14, leg_near=24, leg_far=-18, mouth="shout", eyes="squint"),
            Pose(arm_front=(60, 90), arm_back=(10, 0), lean=8, leg_near=18, leg_far=-14, extra={"thrown": True}),
        ]
        return walk, attack


class Blunderbuss(GunnerBase):
    """Type 14: a pirate in a crimson bandana with an eyepatch, a striped shirt and a brass blunderbuss."""

    name = "goblin14"
    canvas = (256, 208)
    foot = (168, 182)
    gun_len = 84.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 2 + b, self.hip_y + 12 + b
        shirt = path(f"M{-w} {top + 8} L{w} {top + 8} L{w} {bot} L{-w} {bot} Z", P.FLOWER_WHITE)
        stripes = g(*[line(-w + 2, top + 14 + i * 8, w - 2, top + 14 + i * 8, CRIMSON, 3.5) for i in range(4)])
        sash = rect(-w * 1.05, bot - 12, w * 2.1, 10, CRIMSON, P.INK, 3.5, rx=3)
        return g(shirt, stripes, sash)

    def gear(self, hx, hy, pose):
        r = self.head_r
        s = frame_sign(pose)
        cap = path(f"M{hx - r * 1.0} {hy - r * 0.4} C{hx - r * 0.9} {hy - r * 1.3} {hx + r * 0.9} {hy - r * 1.3} {hx + r * 1.0} {hy - r * 0.4} Z", CRIMSON)
        knot = path(f"M{hx + r * 0.9} {hy - r * 0.5} L{hx + r * 1.7} {hy - r * 0.1 + s * 3} L{hx + r * 1.4} {hy + r * 0.2 + s * 3} Z", CRIMSON)
        dots = g(*[circle(hx + r * x, hy - r * 0.85, 2.4, P.FLOWER_WHITE, None) for x in (-0.4, 0.1, 0.55)])
        patch = g(line(hx - r * 0.9, hy - r * 0.7, hx + r * 0.7, hy - r * 0.1, P.INK, 3),
                  ellipse(hx - r * 0.22, hy - r * 0.3, r * 0.3, r * 0.26, P.INK, None))
        return g(knot, cap, dots, patch)

    def weapon(self, pose):
        return self.fired(pose, blunderbuss(self.gun_len - 14))

    @classmethod
    def poses(cls):
        return cls.aim_poses((12.0, 38.0), (98, -88))


class Crossbowman(GunnerBase):
    """Type 15: hooded in moss green, a quiver on the back, a heavy crossbow."""

    name = "goblin15"
    canvas = (256, 224)
    foot = (160, 198)
    gun_len = 96.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 4 + b, self.hip_y + 14 + b
        tunic = path(f"M{-w * 1.05} {top + 8} C{-w * 0.5} {top} {w * 0.5} {top} {w * 1.05} {top + 8} L{w * 1.1} {bot} L{-w * 1.1} {bot} Z", HOOD)
        belt = path(f"M{-w * 1.05} {bot - 10} L{w * 1.08} {bot - 10}", "none", P.LEATHER, 7)
        return g(tunic, belt)

    def behind(self, pose):
        top = self.shoulder_y + pose.bob
        quiver = g(rect(12, top - 16, 14, 44, P.LEATHER, P.INK, 4, rx=3), *[line(16 + i * 4, top - 16, 24 + i * 5, top - 34, P.FLOWER_WHITE, 3) for i in range(3)],
                   transform=rot(20, 18, top))
        return quiver

    def gear(self, hx, hy, pose):
        r = self.head_r
        return path(f"M{hx - r * 1.1} {hy - r * 0.1} C{hx - r * 1.2} {hy - r * 1.5} {hx + r * 0.6} {hy - r * 1.8} {hx + r * 1.3} {hy - r * 1.0} "
                    f"L{hx + r * 2.0} {hy - r * 1.5} L{hx + r * 1.2} {hy + r * 0.4} C{hx + r * 0.6} {hy - r * 0.7} {hx - r * 0.6} {hy - r * 0.9} "
                    f"{hx - r * 1.1} {hy - r * 0.1} Z", HOOD_DARK)

    def ears(self, hx, hy, pose):
        r = self.head_r
        return poly([(hx - r * 0.3, hy - r * 0.4), (hx - r * 1.5, hy - r * 0.9), (hx - r * 0.75, hy - r * 0.1)], self.skin_dark)

    def weapon(self, pose):
        return self.fired(pose, crossbow())

    @classmethod
    def poses(cls):
        return cls.aim_poses((12.0, 38.0), (98, -88))


class Cannoneer(GunnerBase):
    """Type 16: stocky in an olive jacket and a dented iron pot helmet, a hand cannon on the shoulder."""

    name = "goblin16"
    canvas = (256, 224)
    foot = (148, 198)
    torso_w = 52.0
    gun_len = 60.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 4 + b, self.hip_y + 12 + b
        jacket = path(f"M{-w * 1.05} {top + 8} C{-w * 0.5} {top} {w * 0.5} {top} {w * 1.05} {top + 8} L{w * 1.05} {bot} L{-w * 1.05} {bot} Z", OLIVE_DRAB)
        pockets = g(rect(-w * 0.8, top + 18, 14, 10, "#66652c", P.INK, 3, rx=2), rect(w * 0.2, top + 18, 14, 10, "#66652c", P.INK, 3, rx=2))
        balls = g(*[circle(-w * 0.6 + i * 13, bot - 2, 6, P.GUNMETAL_DARK, P.INK, 3) for i in range(3)])
        return g(jacket, pockets, balls)

    def gear(self, hx, hy, pose):
        r = self.head_r
        pot = path(f"M{hx - r * 1.15} {hy - r * 0.4} C{hx - r * 1.1} {hy - r * 1.5} {hx + r * 1.1} {hy - r * 1.5} {hx + r * 1.15} {hy - r * 0.4} Z", P.GUNMETAL)
        rim = rect(hx - r * 1.3, hy - r * 0.5, r * 2.6, r * 0.26, P.GUNMETAL_DARK, P.INK, 3.5, rx=3)
        dent = path(f"M{hx + r * 0.2} {hy - r * 1.1} q{r * 0.2} {r * 0.2} {r * 0.4} 0", "none", P.GUNMETAL_LIGHT, 3)
        return g(pot, rim, dent)

    def weapon(self, pose):
        return self.fired(pose, hand_cannon())

    @classmethod
    def poses(cls):
        return cls.aim_poses((60.0, -70.0), (100, -84))


class Marksman(GunnerBase):
    """Type 17: tall in a white fur cap and a grey coat, a long scoped rifle."""

    name = "goblin17"
    canvas = (288, 224)
    foot = (184, 198)
    leg_len = 31.0
    hip_y = -38.0
    shoulder_y = -78.0
    head = (-6.0, -108.0)
    gun_len = 112.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 4 + b, self.hip_y + 18 + b
        coat = path(f"M{-w * 1.05} {top + 8} C{-w * 0.5} {top} {w * 0.5} {top} {w * 1.05} {top + 8} L{w * 1.2} {bot} L{-w * 1.2} {bot} Z", P.UI_GREY)
        toggles = g(*[rect(-w * 0.5, top + 12 + i * 9, 10, 4, SNOW_CAP, P.INK, 2, rx=1) for i in range(3)])
        return g(coat, toggles)

    def gear(self, hx, hy, pose):
        r = self.head_r
        cap = path(f"M{hx - r * 1.1} {hy - r * 0.45} C{hx - r * 1.2} {hy - r * 1.7} {hx + r * 1.2} {hy - r * 1.7} {hx + r * 1.1} {hy - r * 0.45} Z", SNOW_CAP)
        tufts = g(*[circle(hx + r * x, hy - r * 1.3, 5, SNOW_CAP, P.INK, 2.5) for x in (-0.6, 0, 0.6)])
        flap = ellipse(hx + r * 0.8, hy - r * 0.1, r * 0.3, r * 0.5, SNOW_CAP)
        return g(flap, cap, tufts)

    def weapon(self, pose):
        return self.fired(pose, scoped_rifle(self.gun_len))

    @classmethod
    def poses(cls):
        return cls.aim_poses((12.0, 38.0), (96, -90))


class Captain(GunnerBase):
    """Type 18: the gunner captain, a gold-braided long coat, a plumed bicorne and a pistol in each hand."""

    name = "goblin18"
    k = 1.1
    canvas = (272, 256)
    foot = (156, 228)
    gun_len = 36.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 4 + b, self.hip_y + 20 + b
        coat = path(f"M{-w * 1.05} {top + 8} C{-w * 0.5} {top} {w * 0.5} {top} {w * 1.05} {top + 8} L{w * 1.4} {bot + 8} L{w * 0.2} {bot} "
                    f"L{-w * 0.3} {bot + 6} L{-w * 1.2} {bot} Z", P.ROYAL_RED_DARK)
        braid = g(*[line(-w * 0.7, top + 10 + i * 8, w * 0.3, top + 10 + i * 8, GOLD_COAT, 3.5) for i in range(4)])
        epaulette = ellipse(w * 0.7, top + 4, 12, 6, GOLD_COAT, P.INK, 3)
        return g(coat, braid, epaulette)

    def gear(self, hx, hy, pose):
        r = self.head_r
        s = frame_sign(pose)
        hat = path(f"M{hx - r * 1.6} {hy - r * 0.6} C{hx - r * 0.8} {hy - r * 1.7} {hx + r * 0.8} {hy - r * 1.7} {hx + r * 1.6} {hy - r * 0.6} "
                   f"C{hx + r * 0.6} {hy - r * 0.9} {hx - r * 0.6} {hy - r * 0.9} {hx - r * 1.6} {hy - r * 0.6} Z", "#2d2a33")
        trim = path(f"M{hx - r * 1.5} {hy - r * 0.65} C{hx - r * 0.6} {hy - r * 0.95} {hx + r * 0.6} {hy - r * 0.95} {hx + r * 1.5} {hy - r * 0.65}",
                    "none", GOLD_COAT, 4)
        plume = path(f"M{hx + r * 0.2} {hy - r * 1.3} C{hx + r * 0.6} {hy - r * 2.4} {hx + r * 1.6} {hy - r * 2.3 + s * 3} {hx + r * 2.0} {hy - r * 1.6 + s * 3} "
                     f"C{hx + r * 1.3} {hy - r * 1.7} {hx + r * 0.8} {hy - r * 1.4} {hx + r * 0.5} {hy - r * 1.2} Z", P.FLOWER_WHITE)
        return g(plume, hat, trim)

    def back_item(self, pose):
        return pistol()

    def weapon(self, pose):
        return self.fired(pose, pistol())

    @classmethod
    def poses(cls):
        walk, attack = cls.aim_poses((20.0, 10.0), (96, -92))
        for p in attack:
            p.arm_back = (p.arm_front[0] - 16, p.arm_front[1])
        return walk, attack


KINDS = [SpearRunner, ArmouredGoblin, Witch, Ogre, Imp, BombThrower, Blunderbuss, Crossbowman, Cannoneer, Marksman, Captain]


# ----------------------------------------------------------------------------------------------- shells and effects
def shell_art(kind, frame):
    """Each gunner's own shell, two frames, centred on the origin."""
    if kind == 13:
        return g(bomb(13, lit=True), transform=rot(frame * 40))
    if kind == 14:
        return g(*[circle(x, y, 6, P.GUNMETAL, P.INK, 3) for x, y in ((-8, -4), (6, -8), (0, 6), (10, 6), (-10, 8))][: 4 + frame])
    if kind == 15:
        return g(line(-22, 0, 14, 0, P.WOOD_LIGHT, 5), poly([(12, -6), (26, 0), (12, 6)], P.METAL, P.INK, 3),
                 poly([(-22, 0), (-30, -7 - frame * 2), (-16, 0), (-30, 7 + frame * 2)], P.FLOWER_WHITE, P.INK, 2.5))
    if kind == 16:
        return g(circle(-14, 0, 7 + frame * 2, P.FIRE_ORANGE, P.INK, 3), circle(0, 0, 15, P.GUNMETAL_DARK), circle(-5, -5, 4, P.GUNMETAL_LIGHT, None))
    if kind == 17:
        return g(line(-30, 0, -18, 0, P.SPARK_YELLOW, 3 + frame), path("M-18 -4 L10 -4 C20 -4 22 4 10 4 L-18 4 Z", P.GOLD_DARK))
    # 18: a gilded round shot trailing sparks
    return g(*[circle(-16 - i * 8, (i - 1) * 4 * (1 if frame else -1), 3, P.SPARK_YELLOW, P.INK, 1.5) for i in range(3)],
             circle(0, 0, 12, P.GOLD), circle(-4, -4, 4, P.GOLD_LIGHT, None))


WITCH_PUFF = ("#d78ac4", "#e7a8d8", "#c45fae", "#f0c8e6")
DUST_PUFF = (P.SMOKE_LIGHT, "#e4ddd5", P.SMOKE, "#efe9e2")


def witch_puff(frame, colours=WITCH_PUFF, stars=True):
    """The witch's vanishing puff: a magenta swirl with stars that grows and thins over its frames. In greys and
    without stars it is the dust cloud of a fallen elite gunner (types 14-17 share one death effect)."""
    s = 0.7 + frame * 0.25
    op = [1.0, 0.85, 0.55][frame]
    swirl = g(*[circle(x * s, y * s, r * s, c, P.INK, 3.5) for (x, y, r), c in zip(((-26, 8, 24), (22, 4, 22), (0, -16, 28), (-4, 20, 18)),
                                                                                  colours)])
    if not stars:
        return g(swirl, opacity=op)
    marks = []
    for cx, cy in ((-40 * s, -30 * s), (40 * s, -22 * s), (8 * s, -50 * s)):
        pts = []
        for i in range(8):
            a = math.radians(-90 + i * 45)
            rr = 10 if i % 2 == 0 else 3.5
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        marks.append(poly(pts, P.GOLD, P.INK, 2))
    return g(swirl, *marks, opacity=op)


def register():
    import sprites

    for cls in KINDS:
        register_kind(cls())
    for n in (13, 14, 15, 16, 17, 18):
        for i in range(2):
            sprites.add(f"goblin{n}_shell_{i}", "enemies", 80, 64, (40, 32), g(shell_art(n, i), transform=tr(40, 32)), note="pivot: shell centre")
        sprites.animation(f"goblin{n}_shell", [f"goblin{n}_shell_0", f"goblin{n}_shell_1"], 0.08, True)
    for i in range(3):
        sprites.add(f"witch_puff_{i}", "effects", 224, 192, (112, 104), g(witch_puff(i), transform=tr(112, 104)),
                    note="the witch's vanish effect; pivot: its centre")
    sprites.animation("witch_puff", [f"witch_puff_{i}" for i in range(3)], 0.3, False)
    for i in range(3):
        sprites.add(f"dust_puff_{i}", "effects", 224, 192, (112, 104), g(witch_puff(i, DUST_PUFF, False), transform=tr(112, 104)),
                    note="the shared death effect of the elite gunners 14-17; pivot: its centre")
    sprites.animation("dust_puff", [f"dust_puff_{i}" for i in range(3)], 0.25, False)
