"""The registry that every drawing module adds its sprites to; make_art.py writes it out."""

from svg import document

PIXELS_PER_UNIT = 144  # output px per world unit (the camera shows 10 units on 720 reference px, drawn at 2x)
UI_SCALE = 2  # output px per 1280x720 reference px
BIG_ART = 100_000  # canvas px above which a sprite is rasterised at the reference size (see add)

SPRITES = []
ANIMATIONS = {}  # name -> {"frames": [...], "frameTime": s, "loop": bool}: a suggestion for the animation clips


def animation(name, frames, frame_time, loop):
    ANIMATIONS[name] = {"frames": list(frames), "frameTime": frame_time, "loop": loop}


def add(name, folder, width, height, pivot, body, anchors=None, view=None, note=None, defs=""):
    """Registers one sprite. pivot: canvas px (x right, y down). anchors: name -> canvas px.

    Art is drawn on a canvas at twice the 1280x720 reference size and rasterised at that size, so that it stays
    sharp on a large screen, except big art (more than BIG_ART canvas px: the backdrop, the house, the panels,
    the largest enemies), which is rasterised at the size it is shown at the reference instead: a quarter of
    the memory, and the software renderer copies it unscaled. A sprite made so carries its own
    pixelsPerUnit, so that a world sprite keeps its size in the world (UI images are sized by their rectangles;
    the preview reads it to draw every such sprite at its canvas size)."""
    scale = 1.0 / UI_SCALE if width * height > BIG_ART else 1.0
    px, py = pivot
    entry = {
        "name": name,
        "svg": f"{folder}/{name}.svg",
        "width": int(round(width * scale)),
        "height": int(round(height * scale)),
        "pivot": [round(px / width, 4), round(py / height, 4)],
    }
    if scale != 1.0:
        entry["pixelsPerUnit"] = PIXELS_PER_UNIT * scale
    if anchors:
        # scene offsets from the pivot in world units, x right and y up
        entry["anchors"] = {
            k: [round((ax - px) / PIXELS_PER_UNIT, 3), round((py - ay) / PIXELS_PER_UNIT, 3)] for k, (ax, ay) in anchors.items()
        }
    if note:
        entry["note"] = note
    SPRITES.append((entry, document(width * scale, height * scale, body, view or (0, 0, width, height), defs)))
    return entry
