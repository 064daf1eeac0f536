"""Small helpers that write SVG elements as text, in the house style of the sprites."""

import math

from palette import INK

OUT = 6.0  # silhouette outline width, px at 2x (3 screen px at 1280x720)
IN = 3.5  # inner detail line width, px at 2x


def fmt(v):
    """Numbers without trailing zeros keep the SVG files short and diffable."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(**kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        parts.append(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"')
    return " ".join(parts)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


def g(*children, transform=None, **kw):
    inner = "".join(c for c in children if c)
    if not inner:
        return ""
    a = attrs(transform=transform, **kw)
    return f"<g {a}>{inner}</g>" if a else f"<g>{inner}</g>"


def style(fill, stroke, sw):
    kw = {"fill": fill}
    if stroke:
        kw.update(stroke=stroke, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")
    return kw


def path(d, fill="none", stroke=INK, sw=OUT, **kw):
    return el("path", d=d, **style(fill, stroke, sw), **kw)


def circle(cx, cy, r, fill, stroke=INK, sw=OUT, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **style(fill, stroke, sw), **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=OUT, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **style(fill, stroke, sw), **kw)


def rect(x, y, w, h, fill, stroke=INK, sw=OUT, rx=0, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx or None, **style(fill, stroke, sw), **kw)


def poly(points, fill, stroke=INK, sw=OUT, closed=True, **kw):
    d = "M" + " L".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, **kw)


def line(x1, y1, x2, y2, color=INK, sw=IN, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=color, stroke_width=sw, stroke_linecap="round", **kw)


def limb(x1, y1, x2, y2, width, fill, outline=OUT):
    """A round-ended thick stroke with a dark rim: arms, legs, handles."""
    return line(x1, y1, x2, y2, INK, width + 2 * outline) + line(x1, y1, x2, y2, fill, width)


def polyline(points, color=INK, sw=IN, **kw):
    d = "M" + " L".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in points)
    return path(d, "none", color, sw, **kw)


def rot(angle, cx=0, cy=0):
    return f"rotate({fmt(float(angle))} {fmt(float(cx))} {fmt(float(cy))})"


def tr(x, y):
    return f"translate({fmt(float(x))} {fmt(float(y))})"


def sc(sx, sy=None):
    return f"scale({fmt(float(sx))} {fmt(float(sy if sy is not None else sx))})"


def dir_down(theta):
    """Unit vector of a limb turned theta degrees from pointing down; positive turns toward -x (forward)."""
    t = math.radians(theta)
    return -math.sin(t), math.cos(t)


def dir_up(psi):
    """Unit vector of an item turned psi degrees clockwise from pointing up."""
    t = math.radians(psi)
    return math.sin(t), -math.cos(t)


def star_points(cx, cy, n, r_out, r_in, start=-90.0, jitter=None):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        if jitter:
            r *= jitter[i % len(jitter)]
        a = math.radians(start + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def document(width, height, body, view=None, defs=""):
    vb = view or (0, 0, width, height)
    head = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
        f'viewBox="{" ".join(fmt(v) for v in vb)}">'
    )
    d = f"<defs>{defs}</defs>" if defs else ""
    return head + d + body + "</svg>\n"
