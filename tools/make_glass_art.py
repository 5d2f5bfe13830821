#!/usr/bin/env python3
"""Draws the eleven glasses and writes the shape table the scene builds their walls from.

One table below holds every glass's inner outline (the cavity the liquid fills), so the pictures and the
colliders cannot drift apart. Run from the repository root:

    python3 tools/make_glass_art.py

Writes assets/sprites/gameplay/glass/glass_N_{back,front,icon}.svg and app/GlassShapes.h (then run
clang-format -i app/GlassShapes.h).
World units: 100 px each; the foot of every glass stands on the counter at y = -3.0.
"""
import math
import os

PLUM = "#4a1f3d"
FOOT_Y = -3.0
# The world box a glass's pictures cover (set per glass by fit_box: just the glass, its handle and its
# shadow, so that no more pixels are drawn than needed). Both layers share it.
BOX_X0, BOX_X1 = -2.8, 2.8
BOX_Y0, BOX_Y1 = -3.4, 3.8
PPU = 100.0
WALL = 0.15  # drawn glass thickness (the liquid's soft edge reaches past its drops)

# inner: (y, half width) from the cavity floor up to the rim; cx: the glass's centre line.
# stem: the stem's top (cavity floor minus the glass), or None for a flat-bottomed glass.
# fill: height of the fill line above the floor (where the fill sensors sit).
GLASSES = [
    dict(name="boba cup", cx=0.0, inner=[(-2.78, 1.02), (1.75, 1.34)], stem=None, fill=0.68, extra="boba"),
    dict(name="highball", cx=0.0, inner=[(-2.72, 0.86), (2.7, 0.92)], stem=None, fill=0.75, extra=None),
    dict(name="rocks", cx=0.0, inner=[(-2.55, 1.24), (1.2, 1.42)], stem=None, fill=0.58, extra="rocks"),
    dict(name="martini", cx=0.0, inner=[(-1.4, 0.12), (3.2, 2.12)], stem=-1.55, fill=1.15, extra=None),
    dict(name="coupe", cx=0.0, inner=[(-0.1, 0.45), (0.35, 1.28), (1.05, 1.68), (1.85, 1.86), (2.5, 1.9), (2.95, 1.92)],
         stem=-0.25, fill=0.42, extra=None),
    dict(name="hurricane", cx=0.0,
         inner=[(-2.0, 0.52), (-1.4, 0.9), (-0.6, 0.98), (0.4, 0.78), (1.2, 0.88), (2.2, 1.26), (3.2, 1.26)],
         stem=-2.15, fill=0.8, extra=None),
    dict(name="wine", cx=0.0, inner=[(-0.8, 0.42), (-0.2, 1.14), (0.6, 1.5), (1.6, 1.54), (2.5, 1.4), (3.2, 1.18)],
         stem=-0.95, fill=0.59, extra=None),
    dict(name="mason jar", cx=0.0, inner=[(-2.65, 1.06), (1.8, 1.06), (2.3, 0.92), (2.85, 0.92)], stem=None,
         fill=0.64, extra="mason"),
    dict(name="mug", cx=-0.3, inner=[(-2.62, 1.0), (2.3, 1.05)], stem=None, fill=0.68, extra="mug"),
    dict(name="tiki", cx=0.0, inner=[(-2.6, 0.88), (-1.2, 1.02), (0.2, 0.9), (1.6, 1.02), (2.9, 0.96)], stem=None,
         fill=0.65, extra="tiki"),
    dict(name="collins", cx=0.0, inner=[(-2.82, 0.85), (3.2, 0.88)], stem=None, fill=0.85, extra=None),
]


def px(x):
    return (x - BOX_X0) * PPU


def py(y):
    return (BOX_Y1 - y) * PPU


def pt(x, y):
    return f"{px(x):.1f} {py(y):.1f}"


def outer_profile(g):
    """The outside of the glass wall: the inner outline pushed out by the wall's thickness."""
    return [(y, hw + WALL) for (y, hw) in g["inner"]]


def body_path(g, profile, bottom_y):
    """Closed outline: up the right side, across the rim, down the left, across the bottom."""
    cx = g["cx"]
    pts = [(cx + profile[0][1], bottom_y)] + [(cx + hw, y) for (y, hw) in profile]
    pts += [(cx - hw, y) for (y, hw) in reversed(profile)] + [(cx - profile[0][1], bottom_y)]
    return "M" + " L".join(pt(x, y) for x, y in pts) + " Z"


def side_path(g, profile, side, bottom_y):
    cx = g["cx"]
    pts = [(cx + side * profile[0][1], bottom_y)] + [(cx + side * hw, y) for (y, hw) in profile]
    return "M" + " L".join(pt(x, y) for x, y in pts)


def floor_y(g):
    return g["inner"][0][0]


def rim(g):
    return g["inner"][-1]


def svg(body):
    w = (BOX_X1 - BOX_X0) * PPU
    h = (BOX_Y1 - BOX_Y0) * PPU
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" '
            f'viewBox="0 0 {w:.0f} {h:.0f}">\n{body}</svg>\n')


def stem_parts(g):
    """The stem and foot disc of a stemmed glass, as drawn shapes (back fill and front outline)."""
    if g["stem"] is None:
        return "", ""
    cx = g["cx"]
    top = g["stem"]
    foot_w = 1.05
    d = (f"M{pt(cx - 0.1, top)} L{pt(cx - 0.1, FOOT_Y + 0.3)} Q{pt(cx - 0.1, FOOT_Y + 0.12)} "
         f"{pt(cx - foot_w, FOOT_Y + 0.1)} Q{pt(cx - foot_w - 0.05, FOOT_Y)} {pt(cx - foot_w + 0.1, FOOT_Y)} "
         f"L{pt(cx + foot_w - 0.1, FOOT_Y)} Q{pt(cx + foot_w + 0.05, FOOT_Y)} {pt(cx + foot_w, FOOT_Y + 0.1)} "
         f"Q{pt(cx + 0.1, FOOT_Y + 0.12)} {pt(cx + 0.1, FOOT_Y + 0.3)} L{pt(cx + 0.1, top)} Z")
    back = f'  <path d="{d}" fill="#ffffff" fill-opacity="0.55"/>\n'
    front = (f'  <path d="{d}" fill="none" stroke="{PLUM}" stroke-width="7" stroke-linejoin="round"/>\n'
             f'  <path d="M{pt(cx - 0.03, top - 0.1)} L{pt(cx - 0.03, FOOT_Y + 0.35)}" stroke="#ffffff" '
             f'stroke-opacity="0.7" stroke-width="4" stroke-linecap="round"/>\n')
    return back, front


def bottom_of(g):
    """Where the outside of the bowl ends: the counter for flat glasses, the stem top otherwise."""
    return FOOT_Y if g["stem"] is None else g["stem"]


def shadow(g):
    cx = g["cx"]
    hw = max(hw for _, hw in g["inner"][:1]) + 0.3 if g["stem"] is None else 1.25
    return (f'  <ellipse cx="{px(cx):.1f}" cy="{py(FOOT_Y - 0.02):.1f}" rx="{hw * PPU:.1f}" ry="14" '
            f'fill="#5a3020" fill-opacity="0.22"/>\n')


def extras_back(g):
    e = g["extra"]
    cx = g["cx"]
    ry, rhw = rim(g)
    out = ""
    if e == "mug":
        x0 = cx + g["inner"][0][1] + WALL
        d = (f"M{pt(x0 - 0.02, 1.0)} C{pt(x0 + 1.25, 1.2)} {pt(x0 + 1.25, -1.9)} {pt(x0 - 0.02, -1.7)} "
             f"L{pt(x0 - 0.02, -1.25)} C{pt(x0 + 0.75, -1.35)} {pt(x0 + 0.75, 0.65)} {pt(x0 - 0.02, 0.55)} Z")
        out += f'  <path d="{d}" fill="#ffffff" fill-opacity="0.8"/>\n'
    return out


def extras_front(g):
    e = g["extra"]
    cx = g["cx"]
    fy = floor_y(g)
    ry, rhw = rim(g)
    out = ""
    if e == "mug":
        x0 = cx + g["inner"][0][1] + WALL
        d = (f"M{pt(x0 - 0.02, 1.0)} C{pt(x0 + 1.25, 1.2)} {pt(x0 + 1.25, -1.9)} {pt(x0 - 0.02, -1.7)} "
             f"L{pt(x0 - 0.02, -1.25)} C{pt(x0 + 0.75, -1.35)} {pt(x0 + 0.75, 0.65)} {pt(x0 - 0.02, 0.55)} Z")
        out += f'  <path d="{d}" fill="none" stroke="{PLUM}" stroke-width="7" stroke-linejoin="round"/>\n'
    elif e == "mason":
        for i in range(3):
            y = ry - 0.12 - i * 0.16
            out += (f'  <path d="M{pt(cx - rhw - WALL, y)} Q{pt(cx, y - 0.1)} {pt(cx + rhw + WALL, y)}" fill="none" '
                    f'stroke="{PLUM}" stroke-opacity="0.55" stroke-width="4"/>\n')
        # embossed panel
        out += (f'  <rect x="{px(cx - 0.6):.1f}" y="{py(0.6):.1f}" width="120" height="150" rx="24" fill="none" '
                f'stroke="#ffffff" stroke-opacity="0.55" stroke-width="5"/>\n')
    elif e == "tiki":
        # a carved face: brows, eyes, nose and a grin, light enough to see the drink through
        for s in (-1, 1):
            out += (f'  <path d="M{pt(cx + s * 0.75, 1.45)} Q{pt(cx + s * 0.42, 1.75)} {pt(cx + s * 0.12, 1.45)}" '
                    f'fill="none" stroke="{PLUM}" stroke-opacity="0.6" stroke-width="8" stroke-linecap="round"/>\n')
            out += (f'  <ellipse cx="{px(cx + s * 0.42):.1f}" cy="{py(1.1):.1f}" rx="22" ry="14" fill="none" '
                    f'stroke="{PLUM}" stroke-opacity="0.6" stroke-width="7"/>\n')
        out += (f'  <path d="M{pt(cx, 0.95)} L{pt(cx - 0.18, 0.2)} L{pt(cx + 0.18, 0.2)}" fill="none" '
                f'stroke="{PLUM}" stroke-opacity="0.5" stroke-width="6" stroke-linejoin="round"/>\n')
        out += (f'  <path d="M{pt(cx - 0.6, -0.35)} Q{pt(cx, -0.95)} {pt(cx + 0.6, -0.35)} Z" fill="#ffffff" '
                f'fill-opacity="0.25" stroke="{PLUM}" stroke-opacity="0.6" stroke-width="7" stroke-linejoin="round"/>\n')
        for i in range(-2, 3):
            out += (f'  <path d="M{pt(cx + i * 0.2, -0.42)} L{pt(cx + i * 0.2, -0.62)}" stroke="{PLUM}" '
                    f'stroke-opacity="0.5" stroke-width="4"/>\n')
        for y in (-2.1, 2.45):
            out += (f'  <path d="M{pt(cx - 0.95, y)} L{pt(cx + 0.95, y)}" stroke="{PLUM}" stroke-opacity="0.45" '
                    f'stroke-width="5" stroke-dasharray="14 10"/>\n')
    elif e == "boba":
        out += (f'  <path d="M{pt(cx - rhw - WALL, ry - 0.25)} L{pt(cx + rhw + WALL, ry - 0.25)}" stroke="{PLUM}" '
                f'stroke-opacity="0.45" stroke-width="5"/>\n')
    elif e == "rocks":
        out += (f'  <path d="M{pt(cx - 0.9, fy - 0.12)} L{pt(cx + 0.9, fy - 0.12)}" stroke="#ffffff" '
                f'stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>\n')
    return out


def back_layer(g):
    cx = g["cx"]
    out = shadow(g)
    stem_back, _ = stem_parts(g)
    out += stem_back
    out += extras_back(g)
    # The glass body, seen through: takes the tint (drawn white so the tint shows as it is).
    out += f'  <path d="{body_path(g, outer_profile(g), bottom_of(g))}" fill="#ffffff" fill-opacity="0.42"/>\n'
    # The far wall inside, a shade deeper.
    out += f'  <path d="{body_path(g, g["inner"], floor_y(g))}" fill="#ffffff" fill-opacity="0.35"/>\n'
    # The far half of the rim.
    ry, rhw = rim(g)
    out += (f'  <path d="M{pt(cx - rhw, ry)} Q{pt(cx, ry + 0.32)} {pt(cx + rhw, ry)}" fill="none" stroke="{PLUM}" '
            f'stroke-opacity="0.5" stroke-width="5"/>\n')
    # The solid bottom of a flat glass.
    if g["stem"] is None:
        fy = floor_y(g)
        hw0 = g["inner"][0][1]
        out += (f'  <rect x="{px(cx - hw0 - WALL):.1f}" y="{py(fy):.1f}" width="{(hw0 + WALL) * 2 * PPU:.1f}" '
                f'height="{(fy - FOOT_Y) * PPU:.1f}" fill="#ffffff" fill-opacity="0.5"/>\n')
    return svg(out)


def front_layer(g):
    cx = g["cx"]
    ry, rhw = rim(g)
    out = ""
    _, stem_front = stem_parts(g)
    out += stem_front
    outer = outer_profile(g)
    # Outline of the outside, and the thinner line of the inside of the wall.
    out += (f'  <path d="{body_path(g, outer, bottom_of(g))}" fill="none" stroke="{PLUM}" stroke-width="8" '
            f'stroke-linejoin="round"/>\n')
    for s in (-1, 1):
        out += (f'  <path d="{side_path(g, g["inner"], s, floor_y(g))}" fill="none" stroke="{PLUM}" '
                f'stroke-opacity="0.35" stroke-width="3"/>\n')
    out += (f'  <path d="M{pt(cx - g["inner"][0][1], floor_y(g))} L{pt(cx + g["inner"][0][1], floor_y(g))}" '
            f'stroke="{PLUM}" stroke-opacity="0.35" stroke-width="3"/>\n')
    # The near half of the rim, with its lip.
    out += (f'  <path d="M{pt(cx - rhw - WALL, ry)} Q{pt(cx, ry - 0.32)} {pt(cx + rhw + WALL, ry)}" fill="none" '
            f'stroke="{PLUM}" stroke-width="7" stroke-linecap="round"/>\n')
    out += (f'  <path d="M{pt(cx - rhw * 0.7, ry - 0.1)} Q{pt(cx - rhw * 0.2, ry - 0.2)} {pt(cx + rhw * 0.1, ry - 0.17)}" '
            f'fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="5" stroke-linecap="round"/>\n')
    # Highlights: a long gleam down the left and a short one on the right.
    inner = g["inner"]
    left = [(cx - hw + 0.18, y) for (y, hw) in inner]
    top_cut = ry - 0.35
    bottom_cut = floor_y(g) + 0.25
    pts = [(x, min(max(y, bottom_cut), top_cut)) for x, y in left]
    out += (f'  <path d="M' + " L".join(pt(x, y) for x, y in pts) + '" fill="none" stroke="#ffffff" '
            f'stroke-opacity="0.6" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>\n')
    right_hw = inner[len(inner) // 2][1]
    y_mid = inner[len(inner) // 2][0]
    y_a = min(top_cut, y_mid + 0.7)
    y_b = max(bottom_cut, y_a - 0.9)
    out += (f'  <path d="M{pt(cx + right_hw - 0.2, y_a)} L{pt(cx + right_hw - 0.2, y_b)}" stroke="#ffffff" '
            f'stroke-opacity="0.4" stroke-width="7" stroke-linecap="round"/>\n')
    out += extras_front(g)
    return svg(out)


def icon(g):
    """The picker's picture: the back and front layers together with a little drink inside."""
    back = back_layer(g).split("\n", 1)[1].rsplit("</svg>", 1)[0]
    front = front_layer(g).split("\n", 1)[1].rsplit("</svg>", 1)[0]
    fy = floor_y(g)
    top = fy + (rim(g)[0] - fy) * 0.55
    prof = [(y, hw) for (y, hw) in g["inner"] if y < top]
    # the inner outline at the drink's top
    hw_top = g["inner"][-1][1]
    for (y0, w0), (y1, w1) in zip(g["inner"], g["inner"][1:]):
        if y0 <= top <= y1:
            hw_top = w0 + (w1 - w0) * (top - y0) / (y1 - y0)
    prof.append((top, hw_top))
    drink = f'  <path d="{body_path(g, prof, fy)}" fill="#ff7fa8" fill-opacity="0.9"/>\n'
    return svg(back + drink + front)


def fit_box(g):
    global BOX_X0, BOX_X1, BOX_Y0, BOX_Y1
    cx = g["cx"]
    reach = max(hw for _, hw in g["inner"]) + WALL + 0.08
    left = cx - max(reach, 1.35)
    right = cx + max(reach, 1.35)
    if g["extra"] == "mug":
        right = cx + g["inner"][0][1] + WALL + 1.05
    BOX_X0, BOX_X1 = round(left, 2), round(right, 2)
    BOX_Y0, BOX_Y1 = round(FOOT_Y - 0.2, 2), round(rim(g)[0] + 0.3, 2)


def write_header(path):
    lines = [
        "#pragma once",
        "// Generated by tools/make_glass_art.py from the same table as the glass pictures; edit the table",
        "// there and run it again.",
        "#include <algorithm>",
        "#include <array>",
        "#include <vector>",
        "",
        "namespace app {",
        "",
        "struct GlassProfilePoint {",
        "    float y;         // world height",
        "    float halfWidth; // of the cavity at that height",
        "};",
        "",
        "struct GlassShape {",
        "    const char* name;",
        "    float centreX;                             // the glass's centre line",
        "    std::vector<GlassProfilePoint> inner;      // cavity outline, floor first, rim last",
        "    float fillLine;                            // height of the fill line above the floor",
        "    bool stemmed;",
        "    float artCentreX, artCentreY;              // centre of the glass's pictures (100 px a unit)",
        "};",
        "",
        "// The cavity's half width at height y (linear between the profile's points).",
        "inline float HalfWidthAt(const GlassShape& g, float y) {",
        "    const auto& p = g.inner;",
        "    if (y <= p.front().y) return p.front().halfWidth;",
        "    for (std::size_t i = 1; i < p.size(); ++i)",
        "        if (y <= p[i].y) {",
        "            const float t = (y - p[i - 1].y) / std::max(1e-4f, p[i].y - p[i - 1].y);",
        "            return p[i - 1].halfWidth + (p[i].halfWidth - p[i - 1].halfWidth) * t;",
        "        }",
        "    return p.back().halfWidth;",
        "}",
        "",
        "inline const std::array<GlassShape, 11>& GlassShapes() {",
        "    static const std::array<GlassShape, 11> shapes = {{",
    ]
    for g in GLASSES:
        fit_box(g)
        pts = ", ".join(f"{{{y:.2f}f, {hw:.2f}f}}" for y, hw in g["inner"])
        lines.append(f'        {{"{g["name"]}", {g["cx"]:.2f}f, {{{pts}}}, {g["fill"]:.2f}f, '
                     f'{"true" if g["stem"] is not None else "false"}, {(BOX_X0 + BOX_X1) / 2:.3f}f, '
                     f'{(BOX_Y0 + BOX_Y1) / 2:.3f}f}},')
    lines += ["    }};", "    return shapes;", "}", "", "} // namespace app", ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def main():
    out_dir = "assets/sprites/gameplay/glass"
    os.makedirs(out_dir, exist_ok=True)
    for i, g in enumerate(GLASSES):
        assert rim(g)[0] < (2.0 if i == 0 else 3.3), g["name"]
        fit_box(g)
        with open(f"{out_dir}/glass_{i}_back.svg", "w") as f:
            f.write(back_layer(g))
        with open(f"{out_dir}/glass_{i}_front.svg", "w") as f:
            f.write(front_layer(g))
        with open(f"{out_dir}/glass_{i}_icon.svg", "w") as f:
            f.write(icon(g))
    write_header("app/GlassShapes.h")


if __name__ == "__main__":
    main()
