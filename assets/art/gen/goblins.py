"""The goblin kinds of the first levels, each with its walk, attack and death frames."""

import palette as P
from rig import Goblin, Pose, register_kind, walk_poses
from svg import IN, OUT, circle, ellipse, g, limb, line, path, poly, rect, rot, sc, tr


def club(length=62.0, head_w=17.0):
    """A knobbly wooden club; the grip is at the origin and the club points up."""
    L = length
    d = (
        f"M-4 12 L-5 {-L * 0.35} C{-head_w * 0.8} {-L * 0.6} {-head_w} {-L * 0.95} {-head_w * 0.2} {-L} "
        f"C{head_w * 0.7} {-L * 1.02} {head_w * 0.9} {-L * 0.65} 5 {-L * 0.35} L4 12 Z"
    )
    knots = g(
        circle(-head_w * 0.35, -L * 0.72, 2.6, P.WOOD_DARK, None),
        circle(head_w * 0.25, -L * 0.85, 2.2, P.WOOD_DARK, None),
        circle(head_w * 0.3, -L * 0.55, 2.0, P.WOOD_DARK, None),
    )
    shine = path(f"M{-head_w * 0.45} {-L * 0.6} C{-head_w * 0.6} {-L * 0.8} {-head_w * 0.3} {-L * 0.95} 0 {-L * 0.96}",
                 "none", P.WOOD_LIGHT, 3.5)
    return g(path(d, P.WOOD), shine, knots)


class ClubGoblin(Goblin):
    """Type 1: small, round, a red bandana and a club over the shoulder."""

    name = "goblin1"
    canvas = (192, 192)
    foot = (100, 170)

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        y0 = self.hip_y - 10 + b
        tunic = path(
            f"M{-w * 1.05} {y0 - 14} C{-w * 0.6} {y0 - 20} {w * 0.6} {y0 - 20} {w * 1.02} {y0 - 14} "
            f"L{w * 0.95} {y0 + 14} L{w * 0.55} {y0 + 8} L{w * 0.2} {y0 + 16} L{-w * 0.2} {y0 + 8} "
            f"L{-w * 0.6} {y0 + 16} L{-w * 0.95} {y0 + 8} Z",
            P.CLOTH_BROWN,
        )
        belt = path(f"M{-w * 1.04} {y0 - 8} C{-w * 0.4} {y0 - 3} {w * 0.4} {y0 - 3} {w * 1.02} {y0 - 8}", "none", P.LEATHER, 6)
        patch = rect(w * 0.1, y0 + 1, 10, 8, P.CLOTH_BROWN_DARK, P.INK, 2.5, rx=2)
        return g(tunic, belt, patch)

    def gear(self, hx, hy, pose):
        r = self.head_r
        band = path(
            f"M{hx - r * 0.9} {hy - r * 0.7} C{hx - r * 0.6} {hy - r * 1.3} {hx + r * 0.7} {hy - r * 1.25} "
            f"{hx + r * 1.0} {hy - r * 0.45} L{hx + r * 0.95} {hy - r * 0.2} C{hx + r * 0.5} {hy - r * 0.75} "
            f"{hx - r * 0.5} {hy - r * 0.95} {hx - r * 0.95} {hy - r * 0.5} Z",
            P.ACCENT_RED,
        )
        flap = 6 * (1 if pose.extra.get("frame", 0) % 2 else -1)
        tails = g(
            path(f"M{hx + r * 0.9} {hy - r * 0.45} L{hx + r * 1.75} {hy - r * 0.25 + flap} L{hx + r * 1.5} {hy + r * 0.05 + flap} Z",
                 P.ACCENT_RED),
            path(f"M{hx + r * 0.9} {hy - r * 0.35} L{hx + r * 1.45} {hy + r * 0.45 - flap} L{hx + r * 1.15} {hy + r * 0.5 - flap} Z",
                 "#b8372b"),
        )
        dots = g(circle(hx - r * 0.3, hy - r * 0.85, 2.5, P.FLOWER_WHITE, None), circle(hx + r * 0.3, hy - r * 0.88, 2.5, P.FLOWER_WHITE, None))
        return g(tails, band, dots)

    def weapon(self, pose):
        return club()

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(20.0, 35.0))
        attack = [
            Pose(arm_front=(200, 60), arm_back=(-25, 0), lean=-8, leg_near=14, leg_far=-10, mouth="shout"),
            Pose(arm_front=(68, -112), arm_back=(20, 0), lean=12, leg_near=22, leg_far=-18, mouth="shout", squash=0.95,
                 eyes="squint"),
            Pose(arm_front=(35, -140), arm_back=(10, 0), lean=8, leg_near=18, leg_far=-14, mouth="grin"),
        ]
        return walk, attack




def axe(length=66.0):
    """A long-hafted axe with a crescent blade facing forward (-x when held up)."""
    L = length
    haft = g(
        path(f"M-4.5 12 L-4.5 {-L} L4.5 {-L} L4.5 12 Z", P.WOOD),
        line(-1, 0, -1, -L + 4, P.WOOD_LIGHT, 2.5),
        rect(-6.5, -L * 0.2, 13, 8, P.LEATHER, P.INK, 3, rx=2),
    )
    blade = path(
        f"M-3 {-L * 0.62} C-14 {-L * 0.66} -26 {-L * 0.72} -34 {-L * 0.6} C-40 {-L * 0.78} -38 {-L * 1.02} -30 {-L * 1.14} "
        f"C-24 {-L * 1.02} -12 {-L * 0.98} -3 {-L * 1.0} Z",
        P.METAL,
    )
    edge = path(f"M-33 {-L * 0.64} C-38 {-L * 0.8} -36 {-L * 0.98} -30 {-L * 1.09}", "none", P.METAL_LIGHT, 4)
    back_spike = poly([(4, -L * 0.74), (15, -L * 0.8), (4, -L * 0.88)], P.METAL_DARK)
    return g(haft, back_spike, blade, edge)


class AxeGoblin(Goblin):
    """Type 2: taller and leaner, a black topknot, a blue tunic and a long axe."""

    name = "goblin2"
    canvas = (208, 232)
    foot = (112, 204)
    leg_len = 31.0
    leg_w = 14.0
    hip_y = -38.0
    shoulder_y = -78.0
    torso_w = 42.0
    head = (-6.0, -108.0)
    head_r = 25.0
    arm_len = 31.0
    arm_w = 11.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 2 + b, self.hip_y + 14 + b
        tunic = path(
            f"M{-w * 1.0} {top + 8} C{-w * 0.5} {top} {w * 0.5} {top} {w * 1.0} {top + 8} L{w * 1.05} {bot} "
            f"L{w * 0.4} {bot - 6} L{-w * 0.1} {bot} L{-w * 0.6} {bot - 6} L{-w * 1.05} {bot} Z",
            P.ACCENT_BLUE,
        )
        strap = path(f"M{w * 0.8} {top + 6} L{-w * 0.85} {bot - 10}", "none", P.INK, 11) + path(
            f"M{w * 0.8} {top + 6} L{-w * 0.85} {bot - 10}", "none", P.LEATHER, 6
        )
        buckle = rect(-5, (top + bot) / 2 - 6, 10, 10, P.GOLD, P.INK, 2.5, rx=2)
        shorts = path(f"M{-w * 1.0} {bot - 4} L{w * 1.0} {bot - 4}", "none", "#2c6fb5", 5)
        return g(tunic, shorts, strap, buckle)

    def gear(self, hx, hy, pose):
        r = self.head_r
        sway = 4 * (1 if pose.extra.get("frame", 0) % 2 else -1)
        knot = path(
            f"M{hx - r * 0.15} {hy - r * 0.85} C{hx - r * 0.2} {hy - r * 1.6} {hx + r * 0.6} {hy - r * 2.1} "
            f"{hx + r * 1.2 + sway} {hy - r * 1.75} C{hx + r * 0.9 + sway} {hy - r * 1.5} {hx + r * 0.7} {hy - r * 1.3} "
            f"{hx + r * 0.45} {hy - r * 0.85} Z",
            "#2d2a33",
        )
        ring = rect(hx - r * 0.05, hy - r * 1.3, r * 0.5, r * 0.3, P.GOLD, P.INK, 3, rx=3)
        scar = path(f"M{hx + r * 0.15} {hy - r * 0.05} l{r * 0.25} {r * 0.45}", "none", self.skin_dark, 3)
        return g(knot, ring, scar)

    def weapon(self, pose):
        return axe()

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(10.0, 62.0), swing=26.0)
        attack = [
            Pose(arm_front=(195, 40), arm_back=(-30, 0), lean=-10, leg_near=16, leg_far=-12, mouth="shout"),
            Pose(arm_front=(66, -112), arm_back=(25, 0), lean=14, leg_near=26, leg_far=-20, mouth="shout", eyes="squint",
                 squash=0.95),
            Pose(arm_front=(40, -135), arm_back=(10, 0), lean=10, leg_near=20, leg_far=-16),
        ]
        return walk, attack


def spiked_club(length=84.0):
    L = length
    body = path(
        f"M-6 14 L-7 {-L * 0.3} C-20 {-L * 0.55} -24 {-L * 0.92} -6 {-L} C12 {-L * 1.04} 24 {-L * 0.7} 7 {-L * 0.3} L6 14 Z",
        P.WOOD_DARK,
    )
    spikes = []
    for sx, sy, ang in ((-17, -0.62, -100), (-18, -0.84, -70), (-4, -1.0, -10), (14, -0.9, 50), (16, -0.66, 95), (-5, -0.75, -90)):
        spikes.append(g(poly([(-5, 0), (0, -11), (5, 0)], P.METAL_LIGHT, P.INK, 3.5), transform=f"{tr(sx, sy * L)} {rot(ang)}"))
    band = rect(-9, -L * 0.34, 18, 8, P.METAL, P.INK, 3, rx=2)
    return g(*spikes, body, band, line(-3, -L * 0.45, -8, -L * 0.8, "#a86a3a", 3.5))


class BruteGoblin(Goblin):
    """Type 3: a hunched heavy with a horned helmet, tusks, an orange belt and a spiked club."""

    name = "goblin3"
    k = 1.3
    canvas = (336, 288)
    foot = (184, 244)
    hip_y = -30.0
    leg_len = 22.0
    leg_w = 19.0
    shoulder_y = -74.0
    torso_w = 64.0
    head = (-20.0, -94.0)
    head_r = 24.0
    arm_len = 32.0
    arm_w = 17.0
    hand_r = 11.0

    def torso(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 8 + b, self.hip_y + 8 + b
        d = (
            f"M{-w * 0.9} {top + 14} C{-w * 1.2} {top + 30} {-w * 1.1} {bot - 4} {-w * 0.7} {bot} "
            f"C{-w * 0.3} {bot + 6} {w * 0.5} {bot + 6} {w * 0.85} {bot} "
            f"C{w * 1.15} {bot - 10} {w * 1.2} {top + 6} {w * 0.55} {top - 2} "
            f"C{w * 0.1} {top - 8} {-w * 0.6} {top - 2} {-w * 0.9} {top + 14} Z"
        )
        belly = path(
            f"M{-w * 0.95} {top + 26} C{-w * 1.05} {bot - 10} {-w * 0.5} {bot + 2} {w * 0.1} {bot - 2}",
            "none",
            self.skin_dark,
            4,
        )
        return g(path(d, self.skin), belly, self.clothes(pose))

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        y = self.hip_y + b
        loin = path(
            f"M{-w * 0.8} {y - 6} L{w * 0.85} {y - 6} L{w * 0.7} {y + 14} L{w * 0.2} {y + 8} L{-w * 0.3} {y + 16} L{-w * 0.75} {y + 8} Z",
            P.CLOTH_BROWN_DARK,
        )
        belt = rect(-w * 0.92, y - 14, w * 1.84, 11, P.ACCENT_ORANGE, P.INK, 4, rx=4)
        buckle = rect(-w * 0.2, y - 16, 15, 15, P.GOLD, P.INK, 3.5, rx=3)
        pad = path(
            f"M{w * 0.05} {self.shoulder_y - 16 + b} C{w * 0.5} {self.shoulder_y - 24 + b} {w * 1.15} {self.shoulder_y - 16 + b} "
            f"{w * 1.05} {self.shoulder_y + 4 + b} C{w * 0.6} {self.shoulder_y + 0 + b} {w * 0.2} {self.shoulder_y + 4 + b} Z",
            P.LEATHER,
        )
        spikes = g(*[
            poly([(sx - 4, self.shoulder_y - 17 + b + dy), (sx, self.shoulder_y - 29 + b + dy), (sx + 4, self.shoulder_y - 17 + b + dy)],
                 P.METAL_LIGHT, P.INK, 3)
            for sx, dy in ((w * 0.35, 0), (w * 0.7, 0), (w * 1.0, 6))
        ])
        return g(loin, belt, buckle, spikes, pad)

    def ears(self, hx, hy, pose):
        r = self.head_r
        return poly([(hx + r * 0.5, hy - r * 0.1), (hx + r * 1.7, hy - r * 0.2), (hx + r * 0.6, hy + r * 0.45)], self.skin)

    def mouth(self, hx, hy, pose):
        r = self.head_r
        jaw = path(
            f"M{hx - r * 1.15} {hy + r * 0.25} C{hx - r * 1.2} {hy + r * 0.95} {hx + r * 0.3} {hy + r * 1.0} {hx + r * 0.5} {hy + r * 0.4}",
            self.skin,
        )
        open_ = 0.15 if pose.mouth == "shout" else 0.0
        lip = path(
            f"M{hx - r * 1.05} {hy + r * (0.45 - open_)} Q{hx - r * 0.4} {hy + r * (0.62 + open_ * 2)} {hx + r * 0.25} {hy + r * 0.48}",
            P.MOUTH if open_ else "none",
            P.INK,
            IN,
        )
        tusks = g(
            poly([(hx - r * 0.95, hy + r * 0.55), (hx - r * 1.0, hy + r * 0.05), (hx - r * 0.72, hy + r * 0.5)], P.TOOTH, P.INK, 3),
            poly([(hx - r * 0.2, hy + r * 0.6), (hx - r * 0.18, hy + r * 0.12), (hx + r * 0.05, hy + r * 0.55)], P.TOOTH, P.INK, 3),
        )
        if pose.mouth == "dead":
            return g(jaw, super().mouth(hx, hy, pose))
        return g(jaw, lip, tusks)

    def gear(self, hx, hy, pose):
        r = self.head_r
        hy -= r * 0.32
        cap = path(
            f"M{hx - r * 1.1} {hy - r * 0.3} C{hx - r * 1.1} {hy - r * 1.4} {hx + r * 1.0} {hy - r * 1.4} {hx + r * 1.05} {hy - r * 0.3} Z",
            P.METAL,
        )
        rim = rect(hx - r * 1.2, hy - r * 0.45, r * 2.35, r * 0.32, P.METAL_DARK, P.INK, 4, rx=4)
        rivets = g(*[circle(hx + r * t, hy - r * 0.3, 2.2, P.METAL_LIGHT, None) for t in (-0.8, -0.3, 0.2, 0.7)])
        horn_f = path(
            f"M{hx - r * 0.75} {hy - r * 0.9} C{hx - r * 1.6} {hy - r * 1.1} {hx - r * 1.9} {hy - r * 1.9} {hx - r * 1.5} {hy - r * 2.4} "
            f"C{hx - r * 1.35} {hy - r * 1.8} {hx - r * 1.0} {hy - r * 1.55} {hx - r * 0.4} {hy - r * 1.25} Z",
            P.FLOWER_WHITE,
        )
        horn_b = path(
            f"M{hx + r * 0.55} {hy - r * 1.05} C{hx + r * 1.3} {hy - r * 1.25} {hx + r * 1.7} {hy - r * 1.9} {hx + r * 1.45} {hy - r * 2.45} "
            f"C{hx + r * 1.15} {hy - r * 1.9} {hx + r * 0.9} {hy - r * 1.6} {hx + r * 0.2} {hy - r * 1.35} Z",
            P.STONE_LIGHT,
        )
        band = path(f"M{hx - r * 0.95} {hy - r * 0.95} C{hx - r * 0.4} {hy - r * 1.2} {hx + r * 0.4} {hy - r * 1.2} {hx + r * 0.95} {hy - r * 0.95}",
                    "none", P.ACCENT_ORANGE, 5)
        return g(horn_b, horn_f, cap, band, rim, rivets)

    def brows(self, hx, hy, pose):
        r = self.head_r
        return line(hx - r * 1.05, hy - r * 0.6, hx + r * 0.1, hy - r * 0.45, P.INK, 6)

    def weapon(self, pose):
        return spiked_club()

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(15.0, 75.0), swing=18.0, bob=3.0, back_arm=(5.0, 0.0))
        for p in walk:
            p.lean = 6
        attack = [
            Pose(arm_front=(205, 70), arm_back=(-20, 0), lean=-6, leg_near=12, leg_far=-10, mouth="shout"),
            Pose(arm_front=(72, -108), arm_back=(25, 0), lean=18, leg_near=20, leg_far=-16, mouth="shout", eyes="squint",
                 squash=0.93),
            Pose(arm_front=(45, -130), arm_back=(15, 0), lean=14, leg_near=16, leg_far=-12),
        ]
        return walk, attack



def cane(length=70.0):
    L = length
    return g(
        limb(0, 14, 0, -L, 5, P.INK_SOFT, 3),
        line(0, 10, 0, -L + 4, "#6b5a7a", 2),
        circle(0, -L - 4, 8, P.GOLD),
        circle(-2.5, -L - 6.5, 2.5, P.GOLD_LIGHT, None),
        rect(-4, 12, 8, 6, P.GOLD, P.INK, 3, rx=2),
    )


def top_hat():
    """The tall hat of type 4, brim centre at the origin; about 76 px wide and 92 px tall."""
    crown = path("M-26 -6 C-29 -40 -26 -70 -22 -86 C-8 -92 12 -92 25 -85 C28 -66 30 -38 27 -6 Z", P.ACCENT_PURPLE)
    side = path("M14 -88 C20 -66 22 -36 19 -8 L27 -6 C30 -38 28 -66 25 -85 Z", P.ACCENT_PURPLE_DARK, None)
    top = ellipse(1.5, -87, 23.5, 5.5, "#8a5cc2")
    band = path("M-27 -14 C-10 -10 12 -10 28 -14 L28 -28 C12 -24 -10 -24 -28 -28 Z", P.GOLD)
    buckle = rect(-8, -28, 14, 16, "none", P.INK, 4, rx=2)
    buckle_in = rect(-8, -28, 14, 16, "none", P.GOLD_DARK, 2, rx=2)
    brim = path("M-38 -4 C-40 4 -20 8 0 8 C22 8 42 4 40 -4 C38 -12 20 -10 0 -10 C-20 -10 -36 -12 -38 -4 Z", P.ACCENT_PURPLE_DARK)
    shine = path("M-18 -36 C-19 -55 -17 -70 -14 -80", "none", "#9c76cf", 5)
    feather = path("M24 -26 C40 -40 46 -62 38 -78 C30 -62 26 -44 20 -28 Z", P.ACCENT_RED)
    quill = path("M23 -27 C32 -44 36 -58 37 -72", "none", P.INK, 2.5)
    return g(feather, quill, crown, side, shine, band, buckle, buckle_in, brim, top)


class HatGoblin(Goblin):
    """Type 4: thin and long-legged, a purple waistcoat, a gold-knobbed cane; its tall hat is a sprite of its own
    (goblin4_hat) placed on the head anchor, so that it can spin away."""

    name = "goblin4"
    canvas = (208, 208)
    foot = (124, 184)
    leg_len = 33.0
    leg_w = 12.0
    hip_y = -40.0
    shoulder_y = -78.0
    torso_w = 36.0
    head = (-5.0, -104.0)
    head_r = 23.0
    arm_len = 29.0
    arm_w = 10.0
    hand_r = 7.5

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 4 + b, self.hip_y + 8 + b
        shirt = path(f"M{-w * 0.6} {top + 2} L{-w * 0.1} {top + 22} L{w * 0.4} {top + 2} Z", P.FLOWER_WHITE, P.INK, 3.5)
        coat = path(
            f"M{-w * 1.05} {top + 8} C{-w * 0.9} {top} {-w * 0.7} {top} {-w * 0.55} {top + 2} L{-w * 0.1} {top + 24} "
            f"L{w * 0.4} {top + 2} C{w * 0.8} {top} {w * 1.1} {top + 6} {w * 1.1} {top + 12} L{w * 1.05} {bot} "
            f"L{-w * 0.2} {bot + 8} L{-w * 1.1} {bot} Z",
            P.ACCENT_PURPLE,
        )
        buttons = g(*[circle(-w * 0.15, top + 30 + i * 9, 3, P.GOLD, P.INK, 2) for i in range(2)])
        trousers = path(f"M{-w * 1.05} {bot - 2} L{w * 1.05} {bot - 2}", "none", "#3b3550", 8)
        bow = g(poly([(-w * 0.1, top + 6), (-w * 0.6, top + 1), (-w * 0.6, top + 11)], P.ACCENT_RED, P.INK, 2.5),
                poly([(-w * 0.1, top + 6), (w * 0.35, top + 1), (w * 0.35, top + 11)], P.ACCENT_RED, P.INK, 2.5))
        return g(trousers, coat, shirt, buttons, bow)

    def head_shape(self, hx, hy, pose):
        r = self.head_r
        d = (
            f"M{hx - r * 1.0} {hy + r * 0.2} C{hx - r * 1.05} {hy - r * 0.7} {hx - r * 0.4} {hy - r * 1.35} {hx + r * 0.15} {hy - r * 1.2} "
            f"C{hx + r * 0.8} {hy - r * 1.05} {hx + r * 1.1} {hy - r * 0.4} {hx + r * 1.0} {hy + r * 0.3} "
            f"C{hx + r * 0.9} {hy + r * 0.95} {hx - r * 0.9} {hy + r * 1.0} {hx - r * 1.0} {hy + r * 0.2} Z"
        )
        hairs = g(*[path(f"M{hx + r * t} {hy - r * 1.12} q{r * 0.1} {-r * 0.35} {r * 0.35} {-r * 0.3}", "none", P.INK, 2.5)
                    for t in (-0.2, 0.15)])
        return g(path(d, self.skin), hairs)

    def nose(self, hx, hy):
        r = self.head_r
        d = (
            f"M{hx - r * 0.5} {hy - r * 0.25} C{hx - r * 1.1} {hy - r * 0.2} {hx - r * 1.7} {hy + r * 0.15} {hx - r * 1.75} {hy + r * 0.4} "
            f"C{hx - r * 1.4} {hy + r * 0.45} {hx - r * 0.8} {hy + r * 0.35} {hx - r * 0.45} {hy + r * 0.2}"
        )
        return path(d, self.skin)

    def eyes(self, hx, hy, pose):
        out = super().eyes(hx, hy, pose)
        if pose.eyes == "dead":
            return out
        r = self.head_r
        mono = g(circle(hx - r * 0.22, hy - r * 0.3, r * 0.36, "none", P.GOLD, 3),
                 path(f"M{hx + r * 0.1} {hy - r * 0.15} q{r * 0.3} {r * 0.6} {r * 0.1} {r * 1.0}", "none", P.GOLD_DARK, 2))
        return g(out, mono)

    def weapon(self, pose):
        return cane()

    def anchors(self, pose):
        a = super().anchors(pose)
        hx, hy = self.head
        a["hat"] = self.to_canvas(hx + 2, hy + pose.bob - self.head_r * 0.62, pose)
        # the bar floats over the hat, and stays there once the hat has flown
        a["bar"] = (a["bar"][0], a["hat"][1] - 114)
        return a

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(55.0, -158.0), swing=28.0, bob=3.0, arm_swing=5.0)
        attack = [
            Pose(arm_front=(190, 40), arm_back=(-30, 0), lean=-8, leg_near=14, leg_far=-12, mouth="shout"),
            Pose(arm_front=(66, -112), arm_back=(20, 0), lean=14, leg_near=24, leg_far=-18, mouth="shout", eyes="squint",
                 squash=0.95),
            Pose(arm_front=(40, -140), arm_back=(10, 0), lean=10, leg_near=18, leg_far=-14),
        ]
        return walk, attack


def spear(length=92.0):
    L = length
    return g(
        limb(0, 24, 0, -L, 5.5, P.WOOD, 3.5),
        path(f"M-8 {-L + 2} L0 {-L - 26} L8 {-L + 2} C3 {-L - 2} -3 {-L - 2} -8 {-L + 2} Z", P.METAL),
        line(-2.5, -L - 4, 0, -L - 20, P.METAL_LIGHT, 2.5),
        rect(-5, -L - 1, 10, 9, P.ACCENT_TEAL, P.INK, 3, rx=2),
    )


def round_shield(r=34.0):
    """A planked round shield with an iron rim and boss, seen from the front; centre at the origin."""
    planks = g(*[line(x, -r * 0.93, x, r * 0.93, P.WOOD_DARK, 3) for x in (-r * 0.45, 0, r * 0.45)])
    face = circle(0, 0, r, P.WOOD)
    clip_face = g(face, planks)
    emblem = path(f"M0 {-r * 0.62} L{r * 0.5} 0 L0 {r * 0.62} L{-r * 0.5} 0 Z", P.ACCENT_TEAL, P.INK, 3.5)
    rim = circle(0, 0, r, "none", P.METAL_DARK, 7)
    rim_out = circle(0, 0, r + 4, "none", P.INK, 3)
    rim_in = circle(0, 0, r - 4, "none", P.INK, 2.5)
    boss = circle(0, 0, r * 0.26, P.METAL_LIGHT, P.INK, 4)
    rivets = g(*[circle(r * c, r * s, 2.4, P.METAL_LIGHT, None) for c, s in ((0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))])
    return g(clip_face, emblem, rim, rim_out, rim_in, boss, rivets)


class ShieldGoblin(Goblin):
    """Type 5: sturdy, a teal scarf and a leather vest, a spear over the shoulder and a round shield in front.
    The shield is drawn into the frames; goblin5_shield is the same shield alone."""

    name = "goblin5"
    canvas = (272, 200)
    foot = (152, 176)
    torso_w = 48.0
    leg_w = 16.0
    shield_r = 30.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 2 + b, self.hip_y + 10 + b
        vest = path(
            f"M{-w * 1.0} {top + 8} C{-w * 0.5} {top} {w * 0.5} {top} {w * 1.0} {top + 8} L{w * 1.0} {bot} "
            f"C{w * 0.3} {bot + 5} {-w * 0.3} {bot + 5} {-w * 1.02} {bot} Z",
            P.LEATHER,
        )
        studs = g(*[circle(x, y, 2.3, P.METAL_LIGHT, None) for x, y in ((-w * 0.5, top + 16), (0, top + 18), (w * 0.5, top + 16),
                                                                         (-w * 0.5, top + 30), (w * 0.5, top + 30))])
        belt = rect(-w * 1.0, bot - 10, w * 2.0, 8, P.CLOTH_BROWN_DARK, P.INK, 3.5, rx=3)
        return g(vest, studs, belt)

    def gear(self, hx, hy, pose):
        r = self.head_r
        b = pose.bob
        top = self.shoulder_y + b
        wave = 5 * (1 if pose.extra.get("frame", 0) % 2 else -1)
        scarf = path(
            f"M{-22} {top - 4} C{-12} {top + 6} {14} {top + 6} {24} {top - 4} L{22} {top - 14} C{10} {top - 8} {-10} {top - 8} {-20} {top - 14} Z",
            P.ACCENT_TEAL,
        )
        tail = path(f"M18 {top - 8} L44 {top + 2 + wave} L40 {top + 14 + wave} L16 {top + 2} Z", "#23808f")
        cap = path(
            f"M{hx - r * 1.0} {hy - r * 0.35} C{hx - r * 0.95} {hy - r * 1.3} {hx + r * 0.95} {hy - r * 1.3} {hx + r * 1.02} {hy - r * 0.35} "
            f"C{hx + r * 0.4} {hy - r * 0.55} {hx - r * 0.4} {hy - r * 0.55} {hx - r * 1.0} {hy - r * 0.35} Z",
            P.LEATHER,
        )
        stitch = path(f"M{hx - r * 0.1} {hy - r * 1.15} L{hx - r * 0.05} {hy - r * 0.55}", "none", P.CLOTH_BROWN, 3)
        return g(tail, scarf, cap, stitch)

    def back_item(self, pose):
        return spear()

    def in_front(self, pose):
        hx, hy = self.hand(True, pose)
        if pose.extra.get("dead"):
            return ""
        return g(round_shield(self.shield_r), transform=f"{tr(hx - 6, hy - 4)} {rot(-8)}")

    def anchors(self, pose):
        a = super().anchors(pose)
        hx, hy = self.hand(True, pose)
        a["shield"] = self.to_canvas(hx - 6, hy - 4, pose, upper=False)
        return a

    def dropped_weapon(self):
        return g(round_shield(self.shield_r), transform=f"{tr(-52, -10)} {sc(0.95, 0.55)}")

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(45.0, 0.0), swing=22.0, arm_swing=4.0, back_arm=(-18.0, 22.0))
        attack = [
            Pose(arm_front=(45, 0), arm_back=(140, -70), lean=-6, leg_near=14, leg_far=-10, mouth="shout"),
            Pose(arm_front=(60, 0), arm_back=(112, -92), lean=12, leg_near=24, leg_far=-18, mouth="shout", eyes="squint"),
            Pose(arm_front=(50, 0), arm_back=(128, -80), lean=6, leg_near=18, leg_far=-14),
        ]
        return walk, attack

    def block_pose(self):
        return Pose(bob=7, arm_front=(80, 0), arm_back=(-20, 24), lean=4, leg_near=30, leg_far=-20, eyes="squint", mouth="flat")

    def extra_frames(self):
        return [("block", self.frame(self.block_pose()), self.block_pose())]


def musket(length=96.0):
    """A long musket; the front grip is at the origin and the muzzle points up."""
    L = length
    stock = path(f"M-6 -8 L-6 18 C-8 30 -10 40 -12 52 L8 56 C8 42 7 30 7 18 L6 -8 Z", P.WOOD)
    barrel = rect(-3.5, -L, 7, L + 8, P.GUNMETAL_LIGHT, P.INK, 4, rx=2)
    fore = path(f"M-6 -{L * 0.55} L-6 -6 L6 -6 L6 -{L * 0.55} Z", P.WOOD_LIGHT)
    bands = g(*[rect(-7, y, 14, 5, P.GOLD, P.INK, 2.5, rx=1) for y in (-L * 0.5, -L * 0.2)])
    lock = g(rect(-9, 6, 10, 9, P.GUNMETAL, P.INK, 3, rx=2), path("M-9 8 l-7 -7", "none", P.INK, 3.5))
    muzzle = rect(-5, -L - 4, 10, 7, P.GUNMETAL_DARK, P.INK, 3, rx=2)
    return g(stock, fore, barrel, bands, lock, muzzle)


def muzzle_puff(big=True):
    """A flash and a puff of smoke at the muzzle, pointing up (-y) from the origin."""
    s = 1.0 if big else 0.7
    flash = poly([(x * s, y * s) for x, y in ((-12, 0), (-20, -18), (-6, -14), (0, -34), (6, -14), (20, -18), (12, 0))],
                 P.FIRE_YELLOW, P.INK, 3.5)
    core = poly([(x * s, y * s) for x, y in ((-6, -2), (0, -20), (6, -2))], P.FIRE_CORE, None)
    smoke = g(circle(-12 * s, -20 * s, 9 * s, P.SMOKE_LIGHT, P.INK, 3), circle(10 * s, -26 * s, 8 * s, P.SMOKE_LIGHT, P.INK, 3))
    return g(smoke, flash, core) if big else g(circle(-4, -18, 11, P.SMOKE_LIGHT, P.INK, 3), circle(8, -30, 9, P.SMOKE_LIGHT, P.INK, 3),
                                               circle(-6, -38, 7, P.SMOKE_LIGHT, P.INK, 3))


class MusketGoblin(Goblin):
    """Type 12: a navy coat with gold buttons, a tricorn hat and a long musket; it fires shells at the house."""

    name = "goblin12"
    canvas = (256, 192)
    foot = (168, 166)
    torso_w = 44.0
    musket_len = 96.0

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 4 + b, self.hip_y + 16 + b
        coat = path(
            f"M{-w * 1.05} {top + 8} C{-w * 0.5} {top} {w * 0.5} {top} {w * 1.05} {top + 8} L{w * 1.15} {bot} "
            f"L{w * 0.3} {bot + 2} L{w * 0.1} {bot - 12} L{-w * 0.2} {bot + 2} L{-w * 1.1} {bot} Z",
            P.ACCENT_NAVY,
        )
        lapel = path(f"M{-w * 0.45} {top + 2} L{-w * 0.05} {top + 30} L{w * 0.25} {top + 2} Z", P.FUR, P.INK, 3)
        buttons = g(*[circle(-w * 0.35, top + 14 + i * 9, 2.8, P.GOLD, P.INK, 2) for i in range(3)])
        belt = path(f"M{-w * 1.05} {top + 34} L{w * 1.08} {top + 34}", "none", P.LEATHER, 7)
        pouch = rect(w * 0.35, top + 30, 12, 11, P.LEATHER, P.INK, 3, rx=2)
        return g(coat, lapel, buttons, belt, pouch)

    def gear(self, hx, hy, pose):
        r = self.head_r
        hat = path(
            f"M{hx - r * 1.35} {hy - r * 0.55} C{hx - r * 1.0} {hy - r * 0.85} {hx - r * 0.7} {hy - r * 1.45} {hx} {hy - r * 1.45} "
            f"C{hx + r * 0.7} {hy - r * 1.45} {hx + r * 1.0} {hy - r * 0.85} {hx + r * 1.4} {hy - r * 0.6} "
            f"C{hx + r * 0.6} {hy - r * 0.75} {hx - r * 0.6} {hy - r * 0.7} {hx - r * 1.35} {hy - r * 0.55} Z",
            P.ACCENT_NAVY_DARK,
        )
        trim = path(
            f"M{hx - r * 1.3} {hy - r * 0.6} C{hx - r * 0.6} {hy - r * 0.74} {hx + r * 0.6} {hy - r * 0.78} {hx + r * 1.35} {hy - r * 0.63}",
            "none", P.GOLD, 4,
        )
        cockade = circle(hx - r * 0.5, hy - r * 0.95, 5, P.ACCENT_RED, P.INK, 2.5)
        return g(hat, trim, cockade)

    def weapon(self, pose):
        w = musket(self.musket_len)
        fx = pose.extra.get("fire")
        if fx:
            w = g(w, g(muzzle_puff(fx == "flash"), transform=tr(0, -self.musket_len - 4)))
        return w

    def anchors(self, pose):
        a = super().anchors(pose)
        import math

        hx, hy = self.hand(True, pose)
        psi = math.radians(pose.arm_front[1])
        L = self.musket_len + 4
        a["muzzle"] = self.to_canvas(hx + math.sin(psi) * L, hy - math.cos(psi) * L, pose, upper=False)
        return a

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(12.0, 38.0), swing=24.0)
        attack = [
            Pose(arm_front=(98, -88), arm_back=(70, 0), lean=2, leg_near=16, leg_far=-14, eyes="squint", mouth="flat"),
            Pose(arm_front=(100, -86), arm_back=(72, 0), lean=-4, leg_near=16, leg_far=-14, eyes="squint", mouth="shout",
                 extra={"fire": "flash"}),
            Pose(arm_front=(108, -72), arm_back=(78, 0), lean=-8, leg_near=12, leg_far=-10, mouth="grin", extra={"fire": "smoke"}),
        ]
        return walk, attack


def mace(length=98.0):
    L = length
    handle = g(limb(0, 18, 0, -L * 0.7, 8, P.GOLD_DARK, 4), line(-1.5, 12, -1.5, -L * 0.68, P.GOLD, 3))
    spikes = g(*[g(poly([(-6, 0), (0, -14), (6, 0)], P.METAL_LIGHT, P.INK, 3.5), transform=f"{tr(0, -L * 0.86)} {rot(a)} {tr(0, -17)}")
                 for a in range(0, 360, 45)])
    ball = circle(0, -L * 0.86, 19, P.GOLD)
    shine = path(f"M-10 {-L * 0.86 - 6} q4 -9 13 -10", "none", P.GOLD_LIGHT, 4)
    gem = circle(0, -L * 0.86, 6, P.ACCENT_RED, P.INK, 3)
    pommel = circle(0, 20, 6, P.GOLD)
    return g(handle, pommel, spikes, ball, shine, gem)


class GoblinKing(Goblin):
    """Type 11, the boss: big-bellied, a red cape with fur, a gold crown and a golden mace."""

    name = "goblin11"
    k = 1.75
    canvas = (488, 376)
    foot = (274, 332)
    drop_lift = 24.0
    hip_y = -32.0
    leg_len = 24.0
    leg_w = 17.0
    shoulder_y = -74.0
    torso_w = 66.0
    head = (-10.0, -100.0)
    head_r = 25.0
    arm_len = 30.0
    arm_w = 14.0
    hand_r = 9.5

    def behind(self, pose):
        if pose.extra.get("dead"):
            return ""
        b = pose.bob
        wave = 5 * (1 if pose.extra.get("frame", 0) % 2 else -1)
        return path(
            f"M-4 {self.shoulder_y - 4 + b} C20 {self.shoulder_y - 8 + b} 40 {self.shoulder_y + 10 + b} 46 {-10 + wave} "
            f"L50 {-2 + wave} C30 {4 + wave} 20 {-2 + wave} 12 {2 + wave} L6 {self.shoulder_y + 20 + b} Z",
            P.ROYAL_RED,
        ) + path(f"M30 {self.shoulder_y + 14 + b} C38 {-30 + b} 40 {-20 + wave} 42 {-8 + wave}", "none", P.ROYAL_RED_DARK, 4)

    def torso(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 8 + b, self.hip_y + 8 + b
        d = (
            f"M{-w * 0.7} {top + 4} C{-w * 1.35} {top + 22} {-w * 1.3} {bot - 4} {-w * 0.8} {bot} "
            f"C{-w * 0.3} {bot + 8} {w * 0.5} {bot + 8} {w * 0.9} {bot} "
            f"C{w * 1.15} {bot - 10} {w * 1.1} {top + 8} {w * 0.6} {top} "
            f"C{w * 0.2} {top - 6} {-w * 0.3} {top - 4} {-w * 0.7} {top + 4} Z"
        )
        return g(path(d, self.skin), self.clothes(pose))

    def clothes(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, y = self.shoulder_y - 8 + b, self.hip_y + b
        tunic = path(
            f"M{-w * 0.95} {top + 18} C{-w * 0.3} {top + 8} {w * 0.5} {top + 8} {w * 1.05} {top + 16} L{w * 0.95} {y + 12} "
            f"C{w * 0.3} {y + 18} {-w * 0.5} {y + 18} {-w * 1.0} {y + 10} Z",
            P.ROYAL_RED,
        )
        belt = rect(-w * 1.05, y - 12, w * 2.05, 12, P.GOLD, P.INK, 4, rx=4)
        buckle = g(circle(-w * 0.25, y - 6, 10, P.GOLD_LIGHT, P.INK, 4), circle(-w * 0.25, y - 6, 4.5, P.ACCENT_BLUE, P.INK, 2.5))
        fur = path(
            f"M{-w * 0.85} {top + 8} C{-w * 0.6} {top + 20} {w * 0.5} {top + 22} {w * 0.9} {top + 6} "
            f"C{w * 0.9} {top - 6} {w * 0.4} {top - 8} {0} {top - 6} C{-w * 0.5} {top - 6} {-w * 0.95} {top - 2} {-w * 0.85} {top + 8} Z",
            P.FUR,
        )
        spots = g(*[circle(x, top + 4 + dy, 2, P.INK, None) for x, dy in ((-w * 0.5, 4), (-w * 0.1, 8), (w * 0.35, 5))])
        return g(tunic, belt, buckle, fur, spots)

    def gear(self, hx, hy, pose):
        r = self.head_r
        base = hy - r * 0.8
        pts = [(hx - r * 0.85, base), (hx - r * 0.95, base - r * 0.85), (hx - r * 0.5, base - r * 0.4), (hx - r * 0.2, base - r * 1.05),
               (hx + r * 0.15, base - r * 0.42), (hx + r * 0.5, base - r * 1.0), (hx + r * 0.72, base - r * 0.38),
               (hx + r * 1.05, base - r * 0.8), (hx + r * 0.9, base)]
        crown = poly(pts, P.GOLD)
        band = rect(hx - r * 0.92, base - r * 0.08, r * 1.86, r * 0.34, P.GOLD_DARK, P.INK, 4, rx=3)
        gems = g(circle(hx - r * 0.45, base + r * 0.09, 3.6, P.ACCENT_RED, P.INK, 2), circle(hx + r * 0.05, base + r * 0.09, 3.6, P.ACCENT_BLUE, P.INK, 2),
                 circle(hx + r * 0.55, base + r * 0.09, 3.6, P.ACCENT_RED, P.INK, 2))
        tips = g(*[circle(x, y, 3, P.GOLD_LIGHT, P.INK, 2) for x, y in (pts[1], pts[3], pts[5], pts[7])])
        return g(crown, band, gems, tips)

    def mouth(self, hx, hy, pose):
        out = super().mouth(hx, hy, pose)
        if pose.mouth in ("grin", "shout"):
            r = self.head_r
            out = g(out, rect(hx - r * 0.48, hy + r * 0.42, 6, 7, P.GOLD, P.INK, 2, rx=1))
        return out

    def brows(self, hx, hy, pose):
        r = self.head_r
        return g(
            path(f"M{hx + r * 0.15} {hy - r * 0.68} L{hx - r * 0.5} {hy - r * 0.45}", "none", P.INK, 6.5),
            path(f"M{hx - r * 0.62} {hy - r * 0.55} L{hx - r * 1.05} {hy - r * 0.7}", "none", P.INK, 5.5),
        )

    def weapon(self, pose):
        return mace()

    @classmethod
    def poses(cls):
        walk = walk_poses(arm=(12.0, 30.0), swing=18.0, bob=3.0, arm_swing=6.0)
        attack = [
            Pose(arm_front=(200, 55), arm_back=(-25, 0), lean=-8, leg_near=12, leg_far=-10, mouth="shout"),
            Pose(arm_front=(70, -110), arm_back=(25, 0), lean=12, leg_near=20, leg_far=-16, mouth="shout", eyes="squint",
                 squash=0.94),
            Pose(arm_front=(50, -118), arm_back=(12, 0), lean=8, leg_near=16, leg_far=-12),
        ]
        return walk, attack


KINDS = [ClubGoblin, AxeGoblin, BruteGoblin, HatGoblin, ShieldGoblin, MusketGoblin, GoblinKing]


def shell(frame):
    """The musket goblin's shell: an iron ball with a sparking fuse."""
    spark = [(0, 0), (3, -2)][frame]
    ball = g(circle(0, 2, 13, P.GUNMETAL), path("M-7 -3 q3 -6 9 -6", "none", P.GUNMETAL_LIGHT, 4),
             rect(-4, -15, 8, 6, P.GUNMETAL_DARK, P.INK, 3, rx=1))
    fuse = path("M0 -14 q2 -6 6 -7", "none", P.INK, 3)
    pts = [(6 + spark[0], -22 + spark[1])]
    burst = g(*[line(pts[0][0], pts[0][1], pts[0][0] + dx, pts[0][1] + dy, P.FIRE_ORANGE, 3)
                for dx, dy in ((7, 0), (-6, -5), (2, -8), (5, 6))[frame::1]],
              circle(pts[0][0], pts[0][1], 4.5 - frame, P.FIRE_YELLOW, P.INK, 2))
    return g(ball, fuse, burst)


def register():
    import sprites

    for cls in KINDS:
        register_kind(cls())
    sprites.add("goblin4_hat", "enemies", 112, 120, (54, 108), g(top_hat(), transform=tr(54, 108)),
                note="pivot: brim centre; goes on the goblin4 frames' hat anchor")
    r = ShieldGoblin.shield_r
    sprites.add("goblin5_shield", "enemies", 80, 80, (40, 40), g(round_shield(r), transform=tr(40, 40)),
                note="pivot: shield centre; matches the goblin5 frames' shield anchor")
    sprites.animation("goblin12_shell", ["goblin12_shell_0", "goblin12_shell_1"], 0.08, True)
    for i in range(2):
        sprites.add(f"goblin12_shell_{i}", "enemies", 64, 64, (30, 38), g(shell(i), transform=tr(30, 36)),
                    note="pivot: ball centre")
