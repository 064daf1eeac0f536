#!/usr/bin/env python3
"""Writes every SVG source under assets/art/ and the manifest art.json from the drawings in this folder.

Run it after changing a drawing: python3 assets/art/gen/make_art.py
The build does not run it; it rasterises the SVG files that this script wrote (cmake/Art.cmake)."""

import json
import os
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import sprites  # noqa: E402

MODULES = ["field", "house", "turret", "goblins", "roster", "effects", "ui", "front", "menu", "carriers"]

# Folders whose SVG files this script writes (and prunes); hand-drawn files belong elsewhere, e.g. assets/art/hand/
GENERATED_FOLDERS = ["world", "enemies", "effects", "ui", "menu"]

# Hand-drawn SVG files that no drawing module writes: (name, svg path under assets/art, width, height, pivot x, pivot y)
HAND_DRAWN = [
    # Drawn by the window backend above the play field while the window stands upright.
    ("rotate_hint", "hand/rotate_hint.svg", 720, 200, 0.5, 0.5),
    # The first level's hints: a hand tapping (pivot: the tap point under the fingertip) and an arrow
    # pointing down at the first intro target (pivot: its tip).
    ("hint_tap", "hand/hint_tap.svg", 160, 176, 0.3625, 0.1705),
    ("hint_arrow", "hand/hint_arrow.svg", 112, 160, 0.5, 0.95),
]


def remove_stale(art, keep):
    """Deletes SVG files in the generated folders that no sprite uses any more (a renamed or dropped sprite)."""
    for folder in GENERATED_FOLDERS:
        base = os.path.join(art, folder)
        if not os.path.isdir(base):
            continue
        for fname in os.listdir(base):
            rel = f"{folder}/{fname}"
            if fname.endswith(".svg") and rel not in keep:
                os.remove(os.path.join(base, fname))
                print(f"make_art: removed {rel}, which no sprite uses")


def format_manifest(manifest):
    """One sprite per line keeps the manifest short and its diffs readable."""
    lines = ["{"]
    for key in ("pixelsPerUnit", "uiScale"):
        lines.append(f'  "{key}": {json.dumps(manifest[key])},')
    lines.append('  "sprites": [')
    rows = [json.dumps(e, separators=(", ", ": ")) for e in manifest["sprites"]]
    lines.append(",\n".join("    " + r for r in rows))
    lines.append("  ],")
    lines.append('  "animations": {')
    rows = [f"{json.dumps(k)}: {json.dumps(v, separators=(', ', ': '))}" for k, v in manifest["animations"].items()]
    lines.append(",\n".join("    " + r for r in rows))
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    art = os.path.dirname(HERE)
    for mod in MODULES:
        __import__(mod).register()
    names = set()
    entries = []
    for entry, text in sprites.SPRITES:
        if entry["name"] in names:
            raise SystemExit(f"make_art: sprite name {entry['name']} is used twice")
        names.add(entry["name"])
        out = os.path.join(art, entry["svg"])
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)
        entries.append(entry)
    for name, svg, w, h, px, py in HAND_DRAWN:
        if name in names:
            raise SystemExit(f"make_art: sprite name {name} is used twice")
        names.add(name)
        entries.append({"name": name, "svg": svg, "width": w, "height": h, "pivot": [px, py]})
    remove_stale(art, {e["svg"] for e in entries})
    for anim, clip in sprites.ANIMATIONS.items():
        missing = [f for f in clip["frames"] if f not in names]
        if missing:
            raise SystemExit(f"make_art: animation {anim} names unknown sprites {missing}")
    manifest = {
        "pixelsPerUnit": sprites.PIXELS_PER_UNIT,
        "uiScale": sprites.UI_SCALE,
        "sprites": entries,
        "animations": sprites.ANIMATIONS,
    }
    with open(os.path.join(art, "art.json"), "w", encoding="utf-8") as f:
        f.write(format_manifest(manifest))
    print(f"make_art: wrote {len(entries)} sprites")


if __name__ == "__main__":
    main()
