#!/usr/bin/env python3
"""Writes the game's shared gameplay art (SVG) and the toppings' collider shapes:
    python3 tools/art/make_art.py [toppings] [decor] [scenes]     (all groups when none is named)
Run from the repository's root; the files land under assets/. Look at them with tools/sprite_sheet."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import collider_polygon, document  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        out.write(text)


def make_toppings():
    import toppings
    shapes = {}
    for name, make in toppings.TOPPINGS.items():
        w, h, defs, body, shape = make()
        write(f"assets/sprites/gameplay/toppings/{name}.svg", document(w, h, body, defs))
        kind, data = shape
        if kind == "circle":
            shapes[name] = {"circle": round(data / toppings.PPU, 3)}
        else:
            shapes[name] = {"polygon": [list(p) for p in collider_polygon(data, toppings.PPU)]}
    # Wrapped as a data asset, so the asset folder loads cleanly; the topping builder reads "shapes".
    lines = [f'    "{k}": {json.dumps(v)}' for k, v in shapes.items()]
    write("assets/gameplay/ToppingShapes.json",
          '{\n  "type": "ToppingShapes",\n  "name": "ToppingShapes",\n  "shapes": {\n'
          + ",\n".join(lines) + "\n  }\n}\n")
    print(f"toppings: {len(shapes)}")


def make_decor():
    import decor
    for name, (w, h, defs, body) in decor.all_decor().items():
        write(f"assets/sprites/gameplay/decor/{name}.svg", document(w, h, body, defs))
    print("decor: done")


def make_scenes():
    import scenes
    for path, text in scenes.all_scenes().items():
        write(path, text)
    print("scenes: done")


if __name__ == "__main__":
    groups = sys.argv[1:] or ["toppings", "decor", "scenes"]
    for g in groups:
        {"toppings": make_toppings, "decor": make_decor, "scenes": make_scenes}[g]()
