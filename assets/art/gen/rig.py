"""The goblin puppet: one set of body parts posed frame by frame. Every goblin faces left (toward the house)
and stands with its feet centre on the local origin; y grows downward as in SVG."""

from dataclasses import dataclass, field

import palette as P
from svg import IN, OUT, circle, dir_down, dir_up, ellipse, g, limb, line, path, poly, rot, sc, tr


@dataclass
class Pose:
    bob: float = 0.0  # body raised (negative) or lowered, px at scale 1
    lean: float = 0.0  # torso and head turned, degrees, positive leans forward (left)
    leg_near: float = 0.0  # degrees from straight down, positive swings forward
    leg_far: float = 0.0
    arm_front: tuple = (15.0, 20.0)  # (arm angle from down, held item angle from up), degrees
    arm_back: tuple = (-10.0, 0.0)
    mouth: str = "grin"  # grin, shout, flat, dead
    eyes: str = "open"  # open, squint, dead
    squash: float = 1.0  # vertical squash of the whole body (landing, striking)
    extra: dict = field(default_factory=dict)  # pose data that one kind of goblin reads


def walk_poses(swing=24.0, bob=4.0, arm=(14.0, 22.0), arm_swing=10.0, back_arm=(-8.0, 0.0)):
    """Four frames: contact, passing, opposite contact, passing."""
    poses = []
    for i, (leg, lift) in enumerate(((swing, 0.0), (0.0, -bob), (-swing, 0.0), (0.0, -bob))):
        a = arm_swing * (1 if i == 0 else -1 if i == 2 else 0)
        poses.append(
            Pose(
                bob=lift,
                leg_near=leg,
                leg_far=-leg,
                arm_front=(arm[0] - a, arm[1]),
                arm_back=(back_arm[0] + a, back_arm[1]),
                extra={"frame": i},
            )
        )
    return poses


class Goblin:
    """Base goblin; each kind overrides the parts that give it its own silhouette."""

    name = "goblin"
    k = 1.0  # overall size factor
    canvas = (192, 192)
    foot = (96, 178)  # where the feet centre lands on the canvas: the sprite's pivot
    hip_y = -34.0
    leg_len = 27.0
    leg_w = 15.0
    shoulder_y = -70.0
    torso_w = 46.0
    head = (-6.0, -100.0)
    head_r = 27.0
    arm_len = 28.0
    arm_w = 12.0
    hand_r = 8.5
    drop_lift = 7.0  # how far above the ground a dropped weapon lies in the death frame

    def __init__(self):
        self.skin, self.skin_dark = P.SKIN[self.name]

    # ----- whole frame -----
    def frame(self, pose):
        s = self.k
        body = g(
            self.behind(pose),
            self.back_arm(pose),
            self.leg(pose.leg_far, far=True, pose=pose),
            self.leg(pose.leg_near, far=False, pose=pose),
            self.upper(pose),
            self.front_arm(pose),
            self.in_front(pose),
        )
        squash = f" {tr(0, 0)} {sc(1 + (1 - pose.squash) * 0.6, pose.squash)}" if pose.squash != 1 else ""
        inner = g(body, transform=f"{sc(s)}{squash}")
        return g(self.shadow(), inner, transform=tr(*self.foot))

    def death(self):
        """Knocked flat on its back, head toward the lanes' far end; centred on the pivot."""
        pose = Pose(mouth="dead", eyes="dead", arm_front=(105, -20), arm_back=(75, 0), leg_near=80, leg_far=60)
        pose.extra["dead"] = True
        s = self.k
        body = g(
            self.behind(pose),
            self.back_arm(pose),
            self.leg(pose.leg_far, far=True, pose=pose),
            self.leg(pose.leg_near, far=False, pose=pose),
            self.upper(pose),
            self.front_arm(pose, weapon=False),
        )
        length = -self.head[1] * s
        back = self.torso_w * 0.5 * s
        inner = g(body, transform=f"{tr(-length * 0.78, -back - 8)} {rot(90)} {sc(s)}")
        dropped = self.dropped_weapon()
        return g(self.shadow(wide=1.9), dropped, inner, transform=tr(*self.foot))

    def dropped_weapon(self):
        w = self.weapon(Pose())
        if not w:
            return ""
        return g(w, transform=f"{tr(22 * self.k, -self.drop_lift * self.k)} {rot(-96)} {sc(-self.k, self.k)}")

    def behind(self, pose):
        return ""

    def in_front(self, pose):
        return ""

    # ----- anchors: points that the scene attaches things to, in canvas px -----
    def to_canvas(self, x, y, pose, upper=True):
        if upper and pose.lean:
            x, y = self.lean_point(x, y, pose)
        s = self.k
        x, y = x * s, y * s
        if pose.squash != 1:
            x, y = x * (1 + (1 - pose.squash) * 0.6), y * pose.squash
        return x + self.foot[0], y + self.foot[1]

    def hand(self, front, pose):
        theta, _ = pose.arm_front if front else pose.arm_back
        sx, sy = self.shoulder(front, pose)
        dx, dy = dir_down(theta)
        return sx + dx * self.arm_len, sy + dy * self.arm_len

    def anchors(self, pose):
        hx, hy = self.head
        r = self.head_r
        top = self.to_canvas(hx, hy + pose.bob - r * 0.92, pose)
        mid = self.to_canvas(0, (self.hip_y + self.shoulder_y) / 2 + pose.bob, pose)
        bar = self.to_canvas(0, hy + pose.bob - r * 2.2, pose, upper=False)
        return {"head": top, "centre": mid, "bar": bar}

    def shadow(self, wide=1.0):
        return ellipse(0, 0, 36 * self.k * wide, 7 * self.k, P.SHADOW, None, opacity=0.2)

    # ----- limbs -----
    def leg(self, angle, far, pose):
        hip_x = 7.0 if far else -5.0
        hy = self.hip_y + pose.bob
        dx, dy = dir_down(angle)
        # legs bend: the foot stays near the ground line while the hip bobs
        length = self.leg_len - pose.bob * 0.9
        ax, ay = hip_x + dx * length, hy + dy * length
        colour = self.skin_dark if far else self.skin
        return g(limb(hip_x, hy, ax, ay, self.leg_w, colour), self.foot_shape(ax, ay, angle, far))

    def foot_shape(self, x, y, angle, far):
        colour = self.skin_dark if far else self.skin
        d = (
            f"M{x + 7} {y - 4} C{x + 8} {y + 5} {x + 2} {y + 7} {x - 6} {y + 7} "
            f"L{x - 17} {y + 7} C{x - 22} {y + 7} {x - 22} {y - 1} {x - 15} {y - 3} Z"
        )
        return g(path(d, colour), transform=rot(angle * 0.35, x, y))

    def shoulder(self, front, pose):
        hx, hy = (2.0, self.shoulder_y) if front else (10.0, self.shoulder_y - 2)
        return self.lean_point(hx, hy + pose.bob, pose)

    def lean_point(self, x, y, pose):
        """Where a point of the upper body goes when the body leans about the hip."""
        import math

        a = math.radians(-pose.lean)
        py = self.hip_y + pose.bob
        dx, dy = x, y - py
        return dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a) + py

    def arm(self, front, pose, weapon=True):
        theta, psi = pose.arm_front if front else pose.arm_back
        sx, sy = self.shoulder(front, pose)
        dx, dy = dir_down(theta)
        hx, hy = sx + dx * self.arm_len, sy + dy * self.arm_len
        colour = self.skin if front else self.skin_dark
        held = self.weapon(pose) if front else self.back_item(pose)
        item = g(held, transform=f"{tr(hx, hy)} {rot(psi)}") if (held and weapon) else ""
        return g(
            limb(sx, sy, hx, hy, self.arm_w, colour),
            item,
            circle(hx, hy, self.hand_r, colour),
            self.sleeve(sx, sy, theta, front),
        )

    def front_arm(self, pose, weapon=True):
        return self.arm(True, pose, weapon)

    def back_arm(self, pose):
        return self.arm(False, pose)

    def sleeve(self, x, y, theta, front):
        return ""

    # ----- body -----
    def upper(self, pose):
        hx, hy = self.head
        return g(
            self.torso(pose),
            self.head_group(pose),
            transform=rot(-pose.lean, 0, self.hip_y + pose.bob) if pose.lean else None,
        )

    def torso(self, pose):
        b = pose.bob
        w = self.torso_w / 2
        top, bot = self.shoulder_y - 6 + b, self.hip_y + 6 + b
        d = (
            f"M{-w * 0.7} {top + 4} C{-w * 1.15} {top + 14} {-w * 1.2} {bot - 6} {-w * 0.85} {bot} "
            f"C{-w * 0.4} {bot + 6} {w * 0.5} {bot + 6} {w * 0.9} {bot} "
            f"C{w * 1.15} {bot - 8} {w * 1.05} {top + 10} {w * 0.6} {top + 2} "
            f"C{w * 0.2} {top - 4} {-w * 0.3} {top - 4} {-w * 0.7} {top + 4} Z"
        )
        return g(path(d, self.skin), self.clothes(pose))

    def clothes(self, pose):
        return ""

    def head_group(self, pose):
        hx, hy = self.head
        hy += pose.bob
        return g(self.ears(hx, hy, pose), self.head_shape(hx, hy, pose), self.face(hx, hy, pose), self.gear(hx, hy, pose))

    def ears(self, hx, hy, pose):
        r = self.head_r
        back = poly(
            [(hx + r * 0.45, hy - r * 0.45), (hx + r * 2.0, hy - r * 1.0), (hx + r * 0.75, hy + r * 0.3)],
            self.skin,
        )
        back_in = poly(
            [(hx + r * 0.75, hy - r * 0.3), (hx + r * 1.6, hy - r * 0.75), (hx + r * 0.8, hy + r * 0.05)],
            self.skin_dark,
            None,
        )
        front = poly(
            [(hx - r * 0.3, hy - r * 0.7), (hx - r * 1.55, hy - r * 1.25), (hx - r * 0.75, hy - r * 0.35)],
            self.skin_dark,
        )
        return g(front, back, back_in)

    def head_shape(self, hx, hy, pose):
        r = self.head_r
        return ellipse(hx, hy, r * 1.05, r * 0.95, self.skin)

    def face(self, hx, hy, pose):
        r = self.head_r
        parts = [self.mouth(hx, hy, pose), self.nose(hx, hy), self.eyes(hx, hy, pose)]
        return g(*parts)

    def nose(self, hx, hy):
        r = self.head_r
        d = (
            f"M{hx - r * 0.45} {hy - r * 0.2} C{hx - r * 0.9} {hy - r * 0.25} {hx - r * 1.45} {hy + r * 0.05} "
            f"{hx - r * 1.35} {hy + r * 0.3} C{hx - r * 1.2} {hy + r * 0.45} {hx - r * 0.7} {hy + r * 0.35} "
            f"{hx - r * 0.45} {hy + r * 0.2}"
        )
        return path(d, self.skin)

    def eyes(self, hx, hy, pose):
        r = self.head_r
        near = (hx - r * 0.22, hy - r * 0.3, r * 0.27)
        far = (hx - r * 0.78, hy - r * 0.32, r * 0.2)
        out = []
        for ex, ey, er in (far, near):
            if pose.eyes == "dead":
                q = er * 0.7
                out.append(line(ex - q, ey - q, ex + q, ey + q, P.INK, 4.5))
                out.append(line(ex - q, ey + q, ex + q, ey - q, P.INK, 4.5))
                continue
            out.append(circle(ex, ey, er, P.EYE, P.INK, IN + 0.5))
            ry = er * (0.35 if pose.eyes == "squint" else 0.55)
            out.append(ellipse(ex - er * 0.35, ey + er * 0.05, er * 0.42, ry, P.PUPIL, None))
        if pose.eyes != "dead":
            out.append(self.brows(hx, hy, pose))
        return g(*out)

    def brows(self, hx, hy, pose):
        r = self.head_r
        return g(
            line(hx - r * 0.02, hy - r * 0.72, hx - r * 0.5, hy - r * 0.5, P.INK, 5),
            line(hx - r * 0.62, hy - r * 0.58, hx - r * 1.0, hy - r * 0.68, P.INK, 4.5),
        )

    def mouth(self, hx, hy, pose):
        r = self.head_r
        if pose.mouth == "dead":
            return g(
                path(
                    f"M{hx - r * 0.95} {hy + r * 0.52} Q{hx - r * 0.45} {hy + r * 0.4} {hx + r * 0.05} {hy + r * 0.55}",
                    "none",
                    P.INK,
                    IN,
                ),
                path(
                    f"M{hx - r * 0.5} {hy + r * 0.5} q{r * 0.05} {r * 0.45} {r * 0.3} {r * 0.05}",
                    "#f07a8c",
                    P.INK,
                    IN,
                ),
            )
        if pose.mouth == "shout":
            d = (
                f"M{hx - r * 1.0} {hy + r * 0.38} Q{hx - r * 0.45} {hy + r * 0.3} {hx + r * 0.05} {hy + r * 0.42} "
                f"Q{hx - r * 0.3} {hy + r * 1.05} {hx - r * 1.0} {hy + r * 0.38} Z"
            )
            teeth = poly(
                [(hx - r * 0.78, hy + r * 0.36), (hx - r * 0.7, hy + r * 0.56), (hx - r * 0.6, hy + r * 0.35)],
                P.TOOTH,
                P.INK,
                2.5,
            )
            return g(path(d, P.MOUTH, P.INK, IN + 0.5), teeth)
        d = (
            f"M{hx - r * 1.0} {hy + r * 0.42} Q{hx - r * 0.45} {hy + r * 0.48} {hx + r * 0.08} {hy + r * 0.38} "
            f"Q{hx - r * 0.35} {hy + r * 0.8} {hx - r * 1.0} {hy + r * 0.42} Z"
        )
        fang = poly(
            [(hx - r * 0.72, hy + r * 0.45), (hx - r * 0.64, hy + r * 0.68), (hx - r * 0.54, hy + r * 0.46)],
            P.TOOTH,
            P.INK,
            2.5,
        )
        fang2 = poly(
            [(hx - r * 0.22, hy + r * 0.45), (hx - r * 0.15, hy + r * 0.62), (hx - r * 0.06, hy + r * 0.43)],
            P.TOOTH,
            P.INK,
            2.5,
        )
        return g(path(d, P.MOUTH, P.INK, IN + 0.5), fang, fang2)

    def gear(self, hx, hy, pose):
        return ""

    # ----- held items -----
    def weapon(self, pose):
        return ""

    def back_item(self, pose):
        return ""


def register_kind(kind):
    """Adds one enemy kind's frames to the sprite list: its walk and attack frames with their anchors, the two
    animations, its death frame and any extra frames the kind draws."""
    import sprites

    walk, attack = kind.poses()
    W, H = kind.canvas
    frames = [(f"walk_{i}", p) for i, p in enumerate(walk)] + [(f"attack_{i}", p) for i, p in enumerate(attack)]
    for label, pose in frames:
        sprites.add(f"{kind.name}_{label}", "enemies", W, H, kind.foot, kind.frame(pose), kind.anchors(pose))
    sprites.animation(f"{kind.name}_walk", [f"{kind.name}_walk_{i}" for i in range(len(walk))], 0.15, True)
    sprites.animation(f"{kind.name}_attack", [f"{kind.name}_attack_{i}" for i in range(len(attack))], 0.18, True)
    sprites.add(f"{kind.name}_death", "enemies", W, H, kind.foot, kind.death())
    for label, body, pose in getattr(kind, "extra_frames", lambda: [])():
        sprites.add(f"{kind.name}_{label}", "enemies", W, H, kind.foot, body, kind.anchors(pose))
