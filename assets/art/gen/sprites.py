"""The registry that every drawing module adds its sprites to; make_art.py writes it out."""

from svg import document

PIXELS_PER_UNIT = 144  # output px per world unit (the camera shows 10 units on 720 reference px, drawn at 2x)
UI_SCALE = 2  # output px per 1280x720 reference px

SPRITES = []
ANIMATIONS = {}  # name -> {"frames": [...], "frameTime": s, "loop": bool}: a suggestion for the animation clips


def animation(name, frames, frame_time, loop):
    ANIMATIONS[name] = {"frames": list(frames), "frameTime": frame_time, "loop": loop}


def add(name, folder, width, height, pivot, body, anchors=None, view=None, note=None, defs=""):
    """Registers one sprite. pivot: canvas px (x right, y down). anchors: name -> canvas px."""
    px, py = pivot
    entry = {
        "name": name,
        "svg": f"{folder}/{name}.svg",
        "width": int(width),
        "height": int(height),
        "pivot": [round(px / width, 4), round(py / height, 4)],
    }
    if anchors:
        # scene offsets from the pivot in world units, x right and y up
        entry["anchors"] = {
            k: [round((ax - px) / PIXELS_PER_UNIT, 3), round((py - ay) / PIXELS_PER_UNIT, 3)] for k, (ax, ay) in anchors.items()
        }
    if note:
        entry["note"] = note
    SPRITES.append((entry, document(width, height, body, view, defs)))
    return entry
