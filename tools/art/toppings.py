"""The twenty toppings: fruit pieces and ice, 200 picture pixels per world unit, each drawn about its
picture's centre (the body's centre), with its collider in world units about that centre."""
import math
import random

from svgkit import (PLUM, arc_points, circle_points, convex_hull, crescent, document, ellipse_points, f, linear,
                    poly_path, radial, reduce_hull, ring_sector, circle_intersections,
                    circumscribed)

PPU = 200
SW = 5  # outline width in picture pixels
S = f'stroke="{PLUM}" stroke-width="{SW}" stroke-linejoin="round" stroke-linecap="round"'
SHADE = 'fill="#4a1f3d" fill-opacity="0.16"'
HI = 'fill="#ffffff" fill-opacity="0.85"'


def pad(points, by=SW / 2):
    """Points moved outward from the centre by half the outline, so colliders hug the outline's edge."""
    out = []
    for x, y in points:
        d = math.hypot(x, y)
        out.append((x, y) if d < 1e-6 else (x + x / d * by, y + y / d * by))
    return out


def seed(x, y, ang, size=1.0, fill="#2b1220"):
    """A small teardrop seed at (x, y) pointing along ang degrees."""
    L, W = 7 * size, 3.2 * size
    return (f'<ellipse cx="0" cy="0" rx="{f(L / 2)}" ry="{f(W / 2)}" fill="{fill}" '
            f'transform="translate({f(x)} {f(y)}) rotate({f(ang)})"/>')


def wheel(name, R, rind, pith, flesh, flesh_light, segs, seed_col=None):
    """A round citrus-like slice: rind ring, pith, wedge segments with gaps."""
    g = name + "_flesh"
    defs = radial(g, 0, 0, R, [(0, flesh_light), (1, flesh)])
    b = [f'<circle cx="0" cy="0" r="{f(R)}" fill="{rind}" {S}/>',
         f'<path d="{crescent(0, 0, R, -R * 0.16, -R * 0.16)}" {SHADE}/>',
         f'<circle cx="0" cy="0" r="{f(R - 7)}" fill="{pith}"/>']
    inner = R - 10
    for i in range(segs):
        a0 = 360 * i / segs + 4
        a1 = 360 * (i + 1) / segs - 4
        arc = arc_points(0, 0, inner, a0, a1, 6)
        cx_ = 3.5 * math.cos(math.radians((a0 + a1) / 2))
        cy_ = 3.5 * math.sin(math.radians((a0 + a1) / 2))
        b.append(f'<path d="{poly_path([(cx_, cy_)] + arc)}" fill="url(#{g})"/>')
        # a juice highlight in each segment
        am = math.radians((a0 + a1) / 2)
        b.append(f'<ellipse cx="{f(math.cos(am) * inner * 0.62)}" cy="{f(math.sin(am) * inner * 0.62)}" rx="5" ry="2" '
                 f'transform="rotate({f(math.degrees(am) + 90)} {f(math.cos(am) * inner * 0.62)} {f(math.sin(am) * inner * 0.62)})" '
                 f'fill="#ffffff" fill-opacity="0.55"/>')
        if seed_col and i % 2 == 0:
            b.append(seed(math.cos(am) * inner * 0.35, math.sin(am) * inner * 0.35, math.degrees(am), 0.9, seed_col))
    b.append(f'<circle cx="0" cy="0" r="4" fill="{pith}"/>')
    b.append(f'<path d="M{f(-R * 0.72)} {f(-R * 0.2)} A{f(R * 0.78)} {f(R * 0.78)} 0 0 1 {f(-R * 0.2)} {f(-R * 0.72)}" '
             f'fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="4" stroke-linecap="round"/>')
    return defs, "\n".join(b)


# --- each topping: returns (width, height, defs, body, shape) with shape ("circle", r_px) or
# ("polygon", points_px), both in picture pixels about the centre ----------------------------------------

def ananas():
    # a chunk cut from a pineapple ring: a ring sector, the rind below, the core cut above
    c, r_in, r_out, a0, a1 = (0, -110), 74, 150, 68.9, 111.1
    path = ring_sector(c[0], c[1], r_in, r_out, a0, a1)
    defs = linear("an_g", 0, -40, 0, 40, [(0, "#fff27a"), (1, "#ffb81c")])
    b = [f'<path d="{path}" fill="url(#an_g)"/>',
         f'<path d="{ring_sector(c[0], c[1], r_out - 14, r_out, a0, a1)}" fill="#d98a1e"/>',
         f'<path d="{ring_sector(c[0], c[1], r_out - 17, r_out - 14, a0, a1)}" fill="#fff6c8"/>']
    for i in range(6):
        a = math.radians(a0 + 4 + i * (a1 - a0 - 8) / 5)
        x, y = c[0] + (r_out - 7) * math.cos(a), c[1] + (r_out - 7) * math.sin(a)
        b.append(f'<path d="M{f(x - 4)} {f(y)} L{f(x)} {f(y - 4)} L{f(x + 4)} {f(y)} L{f(x)} {f(y + 4)} Z" fill="#8a4b12"/>')
    # fibres along the radius
    for k in range(1, 5):
        a = math.radians(a0 + k * (a1 - a0) / 5)
        p0 = (c[0] + (r_in + 8) * math.cos(a), c[1] + (r_in + 8) * math.sin(a))
        p1 = (c[0] + (r_out - 24) * math.cos(a), c[1] + (r_out - 24) * math.sin(a))
        b.append(f'<path d="M{f(p0[0])} {f(p0[1])} L{f(p1[0])} {f(p1[1])}" stroke="#ffffff" stroke-opacity="0.55" stroke-width="3" stroke-linecap="round"/>')
    b.append(f'<path d="{ring_sector(c[0], c[1], r_in, r_out, a0, a0 + 7)}" {SHADE}/>')
    b.append(f'<path d="{path}" fill="none" {S}/>')
    b.append(f'<path d="M-16 -30 Q-4 -33 10 -31" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.9"/>')
    hull = arc_points(c[0], c[1], r_out, a0, a1, 5) + arc_points(c[0], c[1], r_in, a1, a0, 2)[::2]
    return 122, 94, defs, "\n".join(b), ("polygon", pad(hull))


def apple_wedge():
    R, half = 100, 32
    apex = (0, 50)
    a0, a1 = -90 - half, -90 + half
    arc = arc_points(apex[0], apex[1], R, a0, a1, 8)
    path = f"M{f(apex[0])} {f(apex[1])} L{f(arc[0][0])} {f(arc[0][1])} A{R} {R} 0 0 1 {f(arc[-1][0])} {f(arc[-1][1])} Z"
    skin_in = arc_points(apex[0], apex[1], R - 12, a0 + 1, a1 - 1, 8)
    skin = (f"M{f(arc[0][0])} {f(arc[0][1])} A{R} {R} 0 0 1 {f(arc[-1][0])} {f(arc[-1][1])} "
            f"L{f(skin_in[-1][0])} {f(skin_in[-1][1])} A{R - 12} {R - 12} 0 0 0 {f(skin_in[0][0])} {f(skin_in[0][1])} Z")
    defs = (linear("ap1_f", 0, -40, 0, 50, [(0, "#fffbe6"), (1, "#f7e3a8")]) +
            linear("ap1_s", -50, 0, 50, 0, [(0, "#ff4d5e"), (1, "#c8102e")]))
    b = [f'<path d="{path}" fill="url(#ap1_f)"/>',
         f'<path d="{skin}" fill="url(#ap1_s)"/>',
         # the core line and a seed
         f'<path d="M-14 26 Q0 14 14 26" fill="none" stroke="#e9c77a" stroke-width="3" stroke-linecap="round"/>',
         seed(0, 22, 90, 1.3, "#5a2d12"),
         f'<path d="M{f(apex[0])} {f(apex[1])} L{f(arc[-1][0])} {f(arc[-1][1])} L{f(arc[-1][0] - 10)} {f(arc[-1][1] + 14)} Z" {SHADE}/>',
         f'<path d="{path}" fill="none" {S}/>',
         f'<path d="M-36 -34 Q-20 -40 -4 -41" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.9"/>']
    return 116, 112, defs, "\n".join(b), ("polygon", pad([apex] + arc))


def apple_wheel():
    R = 52
    defs = radial("ap2_f", -8, -8, R, [(0, "#fffdf0"), (1, "#f3eab8")])
    b = [f'<circle cx="0" cy="0" r="{R}" fill="#7cc242" {S}/>',
         f'<circle cx="0" cy="0" r="{R - 7}" fill="url(#ap2_f)"/>',
         f'<path d="{crescent(0, 0, R - 7, -9, -9)}" {SHADE}/>']
    star = []
    for i in range(10):
        r = 17 if i % 2 == 0 else 7
        a = math.radians(-90 + 36 * i)
        star.append((r * math.cos(a), r * math.sin(a)))
    b.append(f'<path d="{poly_path(star)}" fill="#f0d98c" stroke="#d8b860" stroke-width="2" stroke-linejoin="round"/>')
    for i in range(5):
        a = -90 + 72 * i
        b.append(seed(11 * math.cos(math.radians(a)), 11 * math.sin(math.radians(a)), a, 1.1, "#5a2d12"))
    b.append(f'<path d="M-34 -16 A37 37 0 0 1 -16 -34" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.9"/>')
    b.append(f'<circle cx="0" cy="0" r="{R}" fill="none" {S}/>')
    return 114, 114, defs, "\n".join(b), ("circle", R + SW / 2)


def drupe_cluster(prefix, cx_list, r, dark, mid, light, hi_op=0.8):
    defs = radial(prefix, -3, -3, r * 1.2, [(0, light), (0.6, mid), (1, dark)])
    b = []
    for x, y in cx_list:
        b.append(f'<g transform="translate({f(x)} {f(y)})"><circle cx="0" cy="0" r="{f(r)}" fill="url(#{prefix})" '
                 f'stroke="{PLUM}" stroke-width="2.5"/>'
                 f'<circle cx="{f(-r * 0.35)}" cy="{f(-r * 0.35)}" r="{f(r * 0.28)}" fill="#ffffff" fill-opacity="{hi_op}"/></g>')
    return defs, "\n".join(b)


def berry_grid(rx, ry, r, shrink_bottom=0.0):
    cells = []
    row = 0
    y = -ry + r
    while y <= ry - r * 0.6:
        t = (y + ry) / (2 * ry)
        half = rx * math.sqrt(max(0.0, 1 - (y / ry) ** 2)) * (1 - shrink_bottom * t)
        n = max(1, int((2 * half) // (1.7 * r)))
        x0 = -(n - 1) * 0.85 * r
        for i in range(n):
            cells.append((x0 + i * 1.7 * r + (0.4 * r if row % 2 else 0), y))
        y += 1.5 * r
        row += 1
    return cells


def blackberry():
    rx, ry = 34, 38
    out = ellipse_points(0, 0, rx, ry, 16)
    b = [f'<ellipse cx="0" cy="0" rx="{rx}" ry="{ry}" fill="#2a0f3a" {S}/>']
    d, cl = drupe_cluster("bb_d", berry_grid(rx - 8, ry - 8, 9.5), 9.5, "#1e0a2c", "#4a1d66", "#8b55b0")
    b.append(cl)
    b.append(f'<path d="{crescent(0, 0, 34, -8, -8)}" {SHADE}/>')
    b.append(f'<ellipse cx="0" cy="0" rx="{rx}" ry="{ry}" fill="none" {S}/>')
    b.append(f'<path d="M-8 -40 L0 -34 L8 -40 L4 -30 L-4 -30 Z" fill="#6bbf3a" stroke="{PLUM}" stroke-width="2.5" stroke-linejoin="round"/>')
    return 80, 88, d, "\n".join(b), ("circle", 36 + SW / 2)


def blueberry():
    R = 36
    defs = radial("blu_g", -10, -12, R * 1.3, [(0, "#8fa8ff"), (0.55, "#4f6bd8"), (1, "#2b3a8f")])
    star = []
    for i in range(10):
        r = 9 if i % 2 == 0 else 4
        a = math.radians(-90 + 36 * i)
        star.append((r * math.cos(a), -18 + r * math.sin(a) * 0.6))
    b = [f'<circle cx="0" cy="0" r="{R}" fill="url(#blu_g)" {S}/>',
         f'<path d="{crescent(0, 0, R, -9, -9)}" {SHADE}/>',
         f'<ellipse cx="6" cy="6" rx="20" ry="16" fill="#c9d6ff" fill-opacity="0.25"/>',
         f'<path d="{poly_path(star)}" fill="#1c2466" stroke="{PLUM}" stroke-width="2.5" stroke-linejoin="round"/>',
         f'<circle cx="0" cy="0" r="{R}" fill="none" {S}/>',
         f'<ellipse cx="-16" cy="-4" rx="5" ry="8" {HI} transform="rotate(20 -16 -4)"/>']
    return 80, 80, defs, "\n".join(b), ("circle", R + SW / 2)


def cherry():
    R = 38
    defs = radial("ch_g", -12, -10, R * 1.4, [(0, "#ff7a8a"), (0.5, "#e8283c"), (1, "#8e0f2a")])
    body = (f"M0 -28 C14 -44 40 -36 40 -6 C40 22 22 38 0 38 C-22 38 -40 22 -40 -6 C-40 -36 -14 -44 0 -28 Z")
    b = [f'<path d="M0 -30 C4 -52 18 -70 36 -80" fill="none" stroke="{PLUM}" stroke-width="9" stroke-linecap="round"/>',
         f'<path d="M0 -30 C4 -52 18 -70 36 -80" fill="none" stroke="#7a9a2e" stroke-width="4" stroke-linecap="round"/>',
         f'<path d="M24 -72 C34 -92 56 -88 60 -78 C48 -68 34 -66 24 -72 Z" fill="#6bbf3a" stroke="{PLUM}" stroke-width="3.5" stroke-linejoin="round"/>',
         f'<path d="{body}" fill="url(#ch_g)" {S}/>',
         f'<path d="M38 -2 C38 22 22 36 0 36 C20 30 32 14 34 -8 Z" {SHADE}/>',
         f'<path d="{body}" fill="none" {S}/>',
         f'<ellipse cx="-20" cy="-10" rx="6" ry="11" {HI} transform="rotate(25 -20 -10)"/>',
         f'<circle cx="-10" cy="-26" r="3" {HI}/>']
    return 128, 180, defs, "\n".join(b), ("circle", 40 + SW / 2)


def dragon_chunk():
    w, h, r = 84, 78, 14
    x0, y0 = -w / 2, -h / 2
    rect = f'x="{f(x0)}" y="{f(y0)}" width="{w}" height="{h}" rx="{r}"'
    defs = linear("df_f", 0, -40, 0, 40, [(0, "#fffafc"), (1, "#f6e2ea")])
    b = [f'<rect {rect} fill="url(#df_f)"/>',
         # the skin on the lower side, with its scales
         f'<path d="M{f(x0)} {f(h / 2 - 18)} L{f(-x0)} {f(h / 2 - 18)} L{f(-x0)} {f(h / 2 - r)} Q{f(-x0)} {f(h / 2)} {f(-x0 - r)} {f(h / 2)} '
         f'L{f(x0 + r)} {f(h / 2)} Q{f(x0)} {f(h / 2)} {f(x0)} {f(h / 2 - r)} Z" fill="#e8267e"/>',
         f'<path d="M{f(x0)} {f(h / 2 - 18)} L{f(-x0)} {f(h / 2 - 18)}" stroke="#ff7ab0" stroke-width="3"/>']
    for sx in (-24, 4, 28):
        b.append(f'<path d="M{f(sx - 8)} {f(h / 2 - 18)} Q{f(sx)} {f(h / 2 - 30)} {f(sx + 10)} {f(h / 2 - 26)} Q{f(sx + 4)} {f(h / 2 - 20)} {f(sx + 4)} {f(h / 2 - 18)} Z" '
                 f'fill="#8fd14f" stroke="{PLUM}" stroke-width="2"/>')
    rnd = random.Random(6)
    for _ in range(22):
        x = rnd.uniform(x0 + 9, -x0 - 9)
        y = rnd.uniform(y0 + 9, h / 2 - 24)
        b.append(seed(x, y, rnd.uniform(0, 180), 0.75))
    b.append(f'<path d="M{f(-x0 - 12)} {f(y0 + 6)} L{f(-x0 - 6)} {f(h / 2 - 20)} L{f(-x0)} {f(h / 2 - 20)} L{f(-x0)} {f(y0 + r)} Z" {SHADE}/>')
    b.append(f'<rect {rect} fill="none" {S}/>')
    b.append(f'<path d="M{f(x0 + 10)} {f(y0 + 14)} Q{f(x0 + 12)} {f(y0 + 8)} {f(x0 + 22)} {f(y0 + 7)}" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')
    corners = []
    for cx_, cy_, a in ((-x0 - r, -y0 - r, 0), (x0 + r, -y0 - r, 90), (x0 + r, y0 + r, 180), (-x0 - r, y0 + r, 270)):
        for k in (0, 1):
            aa = math.radians(a + 30 + 30 * k)
            corners.append((cx_ + r * math.cos(aa), cy_ + r * math.sin(aa)))
    return 96, 90, defs, "\n".join(b), ("polygon", pad(corners))


def grapefruit_wedge():
    R, half = 92, 40
    apex = (0, 46)
    a0, a1 = -90 - half, -90 + half
    arc = arc_points(apex[0], apex[1], R, a0, a1, 8)
    path = f"M{f(apex[0])} {f(apex[1])} L{f(arc[0][0])} {f(arc[0][1])} A{R} {R} 0 0 1 {f(arc[-1][0])} {f(arc[-1][1])} Z"

    def band(r_out, r_in, col):
        o = arc_points(apex[0], apex[1], r_out, a0, a1, 8)
        i = arc_points(apex[0], apex[1], r_in, a0, a1, 8)
        return (f'<path d="M{f(o[0][0])} {f(o[0][1])} A{f(r_out)} {f(r_out)} 0 0 1 {f(o[-1][0])} {f(o[-1][1])} '
                f'L{f(i[-1][0])} {f(i[-1][1])} A{f(r_in)} {f(r_in)} 0 0 0 {f(i[0][0])} {f(i[0][1])} Z" fill="{col}"/>')

    defs = radial("gf_f", apex[0], apex[1], R, [(0, "#ffb3a7"), (1, "#ff5a5f")])
    b = [f'<path d="{path}" fill="url(#gf_f)"/>', band(R, R - 10, "#ffb13b"), band(R - 10, R - 15, "#fff1d6")]
    # segment walls
    for a in (a0 + half * 0.67, -90, a1 - half * 0.67):
        p = arc_points(apex[0], apex[1], R - 15, a, a, 1)[0]
        b.append(f'<path d="M{f(apex[0])} {f(apex[1] - 6)} L{f(p[0])} {f(p[1])}" stroke="#fff1d6" stroke-width="3.5" stroke-linecap="round"/>')
    for a, rr in ((-118, 58), (-100, 40), (-78, 62), (-62, 48), (-95, 72)):
        p = arc_points(apex[0], apex[1], rr, a, a, 1)[0]
        b.append(f'<ellipse cx="{f(p[0])}" cy="{f(p[1])}" rx="6" ry="2.2" transform="rotate({f(a)} {f(p[0])} {f(p[1])})" fill="#ffffff" fill-opacity="0.55"/>')
    b.append(f'<path d="M{f(apex[0])} {f(apex[1])} L{f(arc[-1][0])} {f(arc[-1][1])} L{f(arc[-1][0] - 12)} {f(arc[-1][1] + 12)} Z" {SHADE}/>')
    b.append(f'<path d="{path}" fill="none" {S}/>')
    p0 = arc_points(apex[0], apex[1], R - 5, a0 + 6, a0 + 6, 1)[0]
    p1 = arc_points(apex[0], apex[1], R - 5, a0 + 22, a0 + 22, 1)[0]
    b.append(f'<path d="M{f(p0[0])} {f(p0[1])} A{R - 5} {R - 5} 0 0 1 {f(p1[0])} {f(p1[1])}" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.9"/>')
    return 130, 106, defs, "\n".join(b), ("polygon", pad([apex] + arc))


ICE_FILL = "#bfe9ff"
ICE_EDGE = f'stroke="{PLUM}" stroke-opacity="0.75" stroke-width="{SW}" stroke-linejoin="round"'


def ice_defs(prefix, x0, y0, x1, y1):
    return linear(prefix, x0, y0, x1, y1, [(0, "#f2fbff", 0.92), (0.55, "#bfe9ff", 0.72), (1, "#8fd0f2", 0.8)])


def ice_cube():
    s, r = 92, 16
    rect = f'x="{-s / 2}" y="{-s / 2}" width="{s}" height="{s}" rx="{r}"'
    defs = ice_defs("ic_g", -46, -46, 46, 46)
    b = [f'<rect {rect} fill="url(#ic_g)"/>',
         f'<rect x="-30" y="-30" width="60" height="60" rx="10" fill="#ffffff" fill-opacity="0.28" stroke="#ffffff" stroke-opacity="0.6" stroke-width="2.5"/>',
         f'<path d="M46 -30 L46 30 Q46 46 30 46 L-30 46 Q-40 46 -44 40 L-30 30 L30 30 L30 -30 Z" fill="#5aa9d6" fill-opacity="0.28"/>',
         f'<rect {rect} fill="none" {ICE_EDGE}/>',
         f'<path d="M-34 12 L-34 -26 Q-34 -34 -26 -34 L8 -34" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>',
         f'<circle cx="18" cy="-33" r="3" fill="#ffffff"/>',
         f'<path d="M22 14 L26 22 L34 24 L26 26 L22 34 L18 26 L10 24 L18 22 Z" fill="#ffffff" fill-opacity="0.9"/>']
    c = []
    for cx_, cy_, a in ((s / 2 - r, s / 2 - r, 0), (-s / 2 + r, s / 2 - r, 90), (-s / 2 + r, -s / 2 + r, 180), (s / 2 - r, -s / 2 + r, 270)):
        for k in (0, 1):
            aa = math.radians(a + 30 + 30 * k)
            c.append((cx_ + r * math.cos(aa), cy_ + r * math.sin(aa)))
    return 104, 104, defs, "\n".join(b), ("polygon", pad(c))


def ice_iso():
    # a cube seen from above a corner: a hexagon with three faces
    R = 50
    hexa = [(R * math.cos(math.radians(a)), R * math.sin(math.radians(a))) for a in (-90, -30, 30, 90, 150, 210)]
    top = [hexa[0], hexa[1], (0, 0), hexa[5]]
    right = [(0, 0), hexa[1], hexa[2], hexa[3]]
    left = [(0, 0), hexa[3], hexa[4], hexa[5]]
    defs = ice_defs("i4_g", -40, -50, 40, 50)
    b = [f'<path d="{poly_path(hexa)}" fill="url(#i4_g)"/>',
         f'<path d="{poly_path(top)}" fill="#ffffff" fill-opacity="0.45"/>',
         f'<path d="{poly_path(right)}" fill="#4f9fd0" fill-opacity="0.3"/>',
         f'<path d="{poly_path(left)}" fill="#9bd6f5" fill-opacity="0.25"/>',
         f'<path d="M0 0 L{f(hexa[1][0])} {f(hexa[1][1])} M0 0 L{f(hexa[5][0])} {f(hexa[5][1])} M0 0 L0 {R}" stroke="#ffffff" stroke-opacity="0.85" stroke-width="3" stroke-linecap="round"/>',
         f'<path d="{poly_path(hexa)}" fill="none" {ICE_EDGE}/>',
         f'<path d="M-30 -12 L-30 22" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>',
         f'<path d="M-14 -34 L8 -42" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>',
         f'<circle cx="22" cy="10" r="4" fill="#ffffff" fill-opacity="0.8"/>',
         f'<circle cx="30" cy="22" r="2.5" fill="#ffffff" fill-opacity="0.8"/>']
    # the hexagon with its corners slightly rounded by the outline
    return 100, 110, defs, "\n".join(b), ("polygon", pad(hexa))


def ice_block():
    w, h, r = 104, 78, 20
    rect = f'x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" rx="{r}"'
    defs = ice_defs("i5_g", -52, -40, 52, 40) + radial("i5_c", 0, 0, 44, [(0, "#ffffff", 0.85), (1, "#ffffff", 0)])
    b = [f'<rect {rect} fill="url(#i5_g)"/>',
         f'<ellipse cx="0" cy="2" rx="40" ry="26" fill="url(#i5_c)"/>',
         f'<path d="M52 -10 L52 19 Q52 39 32 39 L-32 39 Q-48 39 -51 28 Q-20 30 12 24 Q40 18 52 -10 Z" fill="#5aa9d6" fill-opacity="0.3"/>',
         f'<rect {rect} fill="none" {ICE_EDGE}/>']
    for x, y, rr in ((-20, 6, 5), (-8, 16, 3.5), (14, -4, 4), (26, 10, 2.5), (4, 4, 2.5), (-28, -8, 2.5)):
        b.append(f'<circle cx="{x}" cy="{y}" r="{rr}" fill="none" stroke="#ffffff" stroke-width="2" stroke-opacity="0.9"/>')
    b.append(f'<path d="M-40 6 L-40 -14 Q-40 -28 -26 -28 L-4 -28" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')
    b.append(f'<circle cx="8" cy="-28" r="3" fill="#ffffff"/>')
    c = []
    for cx_, cy_, a in ((w / 2 - r, h / 2 - r, 0), (-w / 2 + r, h / 2 - r, 90), (-w / 2 + r, -h / 2 + r, 180), (w / 2 - r, -h / 2 + r, 270)):
        for k in (0, 1):
            aa = math.radians(a + 30 + 30 * k)
            c.append((cx_ + r * math.cos(aa), cy_ + r * math.sin(aa)))
    return 116, 90, defs, "\n".join(b), ("polygon", pad(c))


def heart_path(s):
    """A heart about the origin, about 2*s wide: two lobes on top, a point below."""
    return (f"M0 {f(-0.45 * s)} C{f(0.15 * s)} {f(-1.0 * s)} {f(1.05 * s)} {f(-0.95 * s)} {f(1.0 * s)} {f(-0.25 * s)} "
            f"C{f(0.96 * s)} {f(0.25 * s)} {f(0.45 * s)} {f(0.6 * s)} 0 {f(0.95 * s)} "
            f"C{f(-0.45 * s)} {f(0.6 * s)} {f(-0.96 * s)} {f(0.25 * s)} {f(-1.0 * s)} {f(-0.25 * s)} "
            f"C{f(-1.05 * s)} {f(-0.95 * s)} {f(-0.15 * s)} {f(-1.0 * s)} 0 {f(-0.45 * s)} Z")


def ice_heart():
    s = 50
    # the heart's outline is drawn about (0, 0); its box runs from -0.78 s to 0.95 s, so shift to centre it
    dy = -(0.95 - 0.78) / 2 * s
    defs = linear("ih_g", -40, -40 + dy, 40, 40 + dy, [(0, "#f7fcff", 0.95), (0.5, "#c4e8ff", 0.75), (1, "#8fc8f0", 0.85)])
    b = [f'<g transform="translate(0 {f(dy)})">',
         f'<path d="{heart_path(s)}" fill="url(#ih_g)"/>',
         f'<path d="{heart_path(s * 0.62)}" fill="#ffffff" fill-opacity="0.3" stroke="#ffffff" stroke-opacity="0.65" stroke-width="2.5"/>',
         f'<path d="M{f(0.98 * s)} {f(-0.1 * s)} C{f(0.9 * s)} {f(0.3 * s)} {f(0.45 * s)} {f(0.62 * s)} 0 {f(0.95 * s)} C{f(0.3 * s)} {f(0.5 * s)} {f(0.7 * s)} {f(0.25 * s)} {f(0.98 * s)} {f(-0.1 * s)} Z" fill="#4f9fd0" fill-opacity="0.3"/>',
         f'<path d="{heart_path(s)}" fill="none" {ICE_EDGE}/>',
         f'<path d="M{f(-0.8 * s)} {f(-0.1 * s)} C{f(-0.85 * s)} {f(-0.55 * s)} {f(-0.55 * s)} {f(-0.72 * s)} {f(-0.3 * s)} {f(-0.66 * s)}" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>',
         f'<circle cx="{f(0.5 * s)} " cy="{f(-0.5 * s)}" r="4" fill="#ffffff"/>',
         '</g>']
    hull = [(0, 0.95 * s), (0.62 * s, 0.44 * s), (1.0 * s, -0.2 * s), (0.74 * s, -0.8 * s),
            (-0.74 * s, -0.8 * s), (-1.0 * s, -0.2 * s), (-0.62 * s, 0.44 * s)]
    hull = [(x, y + dy) for x, y in hull]
    return 112, 100, defs, "\n".join(b), ("polygon", pad(hull))


def kiwi():
    R = 52
    defs = radial("kv_f", 0, 0, R, [(0, "#e6f7b0"), (0.35, "#a6d84a"), (1, "#6fb526")])
    b = [f'<circle cx="0" cy="0" r="{R}" fill="#8b5a2b" {S}/>',
         f'<circle cx="0" cy="0" r="{R - 6}" fill="url(#kv_f)"/>',
         f'<path d="{crescent(0, 0, R - 6, -8, -8)}" {SHADE}/>']
    for i in range(24):
        a = math.radians(360 * i / 24)
        b.append(f'<path d="M{f(15 * math.cos(a))} {f(15 * math.sin(a))} L{f(40 * math.cos(a))} {f(40 * math.sin(a))}" stroke="#d9f08f" stroke-opacity="0.6" stroke-width="2"/>')
    b.append(f'<ellipse cx="0" cy="0" rx="13" ry="10" fill="#fbfbe2"/>')
    for i in range(16):
        a = 360 * i / 16 + (8 if i % 2 else 0)
        rr = 18 if i % 2 else 21
        b.append(seed(rr * math.cos(math.radians(a)), rr * math.sin(math.radians(a)), a, 1.0, "#1c1410"))
    b.append(f'<path d="M-34 -16 A37 37 0 0 1 -16 -34" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.9"/>')
    b.append(f'<circle cx="0" cy="0" r="{R}" fill="none" {S}/>')
    return 114, 114, defs, "\n".join(b), ("circle", R + SW / 2)


def currants():
    r = 21
    centres = [(-19, 13), (20, 15), (0, -15)]
    defs = radial("rc_g", -7, -8, r * 1.3, [(0, "#ffb0b8", 0.95), (0.45, "#f0303f", 0.95), (1, "#9c1028")])
    b = [f'<path d="M0 -34 C2 -44 8 -52 18 -58" fill="none" stroke="{PLUM}" stroke-width="8" stroke-linecap="round"/>',
         f'<path d="M0 -34 C2 -44 8 -52 18 -58" fill="none" stroke="#8a9a3a" stroke-width="3.5" stroke-linecap="round"/>']
    for x, y in centres:
        b.append(f'<g transform="translate({x} {y})">'
                 f'<circle cx="0" cy="0" r="{r}" fill="url(#rc_g)" {S}/>'
                 f'<path d="{crescent(0, 0, r, -5, -5)}" {SHADE}/>'
                 f'<circle cx="0" cy="0" r="{r}" fill="none" {S}/>'
                 f'<circle cx="4" cy="3" r="2.5" fill="#5a1020"/>'
                 f'<ellipse cx="-8" cy="-7" rx="4" ry="6" {HI} transform="rotate(35 -8 -7)"/></g>')
    ring = []
    for x, y in centres:
        ring += circle_points(x, y, r + SW / 2, 24)
    hull = ring
    return 100, 132, defs, "\n".join(b), ("polygon", hull)


def lemon():
    defs, body = wheel("lm", 54, "#ffd21f", "#fffbe0", "#ffe94a", "#fff9b8", 10)
    return 118, 118, defs, body, ("circle", 54 + SW / 2)


def orange_half():
    R = 58
    cy = -R / 2  # the flat cut on top, the arc below
    g = "or_f"
    defs = radial(g, 0, cy, R, [(0, "#ffd27a"), (1, "#ff9a1f")])
    outer = f"M{-R} {f(cy)} A{R} {R} 0 0 0 {R} {f(cy)} Z"
    b = [f'<path d="{outer}" fill="#ff7a0f"/>',
         f'<path d="M{-R + 7} {f(cy)} A{R - 7} {R - 7} 0 0 0 {R - 7} {f(cy)} Z" fill="#fff0d0"/>']
    inner = R - 10
    for i in range(5):
        a0 = 180 * i / 5 + 4
        a1 = 180 * (i + 1) / 5 - 4
        arc = arc_points(0, cy, inner, a0, a1, 6)
        am = math.radians((a0 + a1) / 2)
        b.append(f'<path d="{poly_path([(3.5 * math.cos(am), cy + 3.5 * math.sin(am))] + arc)}" fill="url(#{g})"/>')
        b.append(f'<ellipse cx="{f(math.cos(am) * inner * 0.6)}" cy="{f(cy + math.sin(am) * inner * 0.6)}" rx="5" ry="2" '
                 f'transform="rotate({f(math.degrees(am) + 90)} {f(math.cos(am) * inner * 0.6)} {f(cy + math.sin(am) * inner * 0.6)})" fill="#ffffff" fill-opacity="0.55"/>')
    b.append(f'<path d="M{-R} {f(cy)} L{R} {f(cy)} L{R - 3} {f(cy + 5)} L{-R + 3} {f(cy + 5)} Z" fill="#fff0d0"/>')
    b.append(f'<path d="M{R * 0.5:.1f} {f(cy + R * 0.86)} A{R} {R} 0 0 0 {R} {f(cy)} L{R - 8} {f(cy)} A{R - 8} {R - 8} 0 0 1 {f((R - 8) * 0.5)} {f(cy + (R - 8) * 0.86)} Z" {SHADE}/>')
    b.append(f'<path d="{outer}" fill="none" {S}/>')
    b.append(f'<path d="M{f(-R * 0.86)} {f(cy + R * 0.38)} A{R - 4} {R - 4} 0 0 0 {f(-R * 0.55)} {f(cy + R * 0.76)}" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.85"/>')
    hull = [(-R, cy), (R, cy)] + [(R * math.cos(math.radians(a)), cy + R * math.sin(math.radians(a))) for a in (20, 50, 90, 130, 160)]
    return 128, 70, defs, "\n".join(b), ("polygon", pad(hull))


def peach_slice():
    # a thick crescent: the skin's arc above (more than half a circle), a shallow cut arc below
    ex, ey, top, inner_mid = 56, 20, -30, 13
    R_out = (ex * ex + (ey - top) ** 2) / (2 * (ey - top))
    c_out = (0, top + R_out)
    R_in = (ex * ex + (ey - inner_mid) ** 2) / (2 * (ey - inner_mid))
    c_in = (0, inner_mid + R_in)
    path = f"M{-ex} {ey} A{f(R_out)} {f(R_out)} 0 0 1 {ex} {ey} A{f(R_in)} {f(R_in)} 0 0 0 {-ex} {ey} Z"
    # the flesh: inside a circle 9 px inside the skin, down to the cut arc
    R_fl = R_out - 9
    xs = sorted(circle_intersections(c_out, R_fl, c_in, R_in))
    (lx, ly), (rx, ry) = xs[0], xs[1]
    flesh = f"M{f(lx)} {f(ly)} A{f(R_fl)} {f(R_fl)} 0 0 1 {f(rx)} {f(ry)} A{f(R_in)} {f(R_in)} 0 0 0 {f(lx)} {f(ly)} Z"
    defs = (linear("pc_s", -50, 0, 50, 0, [(0, "#ff4a4a"), (0.5, "#ff7a45"), (1, "#ffb347")]) +
            linear("pc_f", 0, -20, 0, 14, [(0, "#ffc05e"), (1, "#ffe6a6")]))
    b = [f'<path d="{path}" fill="url(#pc_s)"/>',
         f'<path d="{flesh}" fill="url(#pc_f)"/>',
         f'<path d="M-26 2 Q0 -12 26 2" fill="none" stroke="#ffab4a" stroke-width="3" stroke-linecap="round"/>',
         f'<path d="M{f(lx)} {f(ly)} A{f(R_in)} {f(R_in)} 0 0 1 {f(rx)} {f(ry)} L{f(rx - 6)} {f(ry - 5)} A{f(R_in)} {f(R_in)} 0 0 0 {f(lx + 6)} {f(ly - 5)} Z" {SHADE}/>',
         f'<path d="{path}" fill="none" {S}/>',
         f'<path d="M-38 -6 Q-28 -20 -10 -24" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.9"/>']
    arc = [(c_out[0] + R_out * math.cos(math.radians(a)), c_out[1] + R_out * math.sin(math.radians(a)))
           for a in (-6.5, -50, -90, -130, -173.5)]
    shape = arc
    # the box runs from y -26 to 16: move it to the centre
    return 128, 64, defs, f'<g transform="translate(0 5)">{"".join(b)}</g>', ("polygon", pad([(x, y + 5) for x, y in shape]))


def raspberry():
    # a rounded cone: wide top, narrower bottom
    outline = "M-34 -16 C-36 -36 36 -36 34 -16 C32 10 18 38 0 40 C-18 38 -32 10 -34 -16 Z"
    defs = radial("rs_d", -3, -3, 10, [(0, "#ff9ab8"), (0.55, "#e8245e"), (1, "#a0123e")])
    b = [f'<path d="{outline}" fill="#a0123e" {S}/>']
    rows = [(-22, (-22.5, -7.5, 7.5, 22.5)), (-9, (-15, 0, 15)), (4, (-22, -7.5, 7.5, 22)), (17, (-15, 0, 15)),
            (29, (-7.5, 7.5))]
    for y, xs in rows:
        for x in xs:
            b.append(f'<g transform="translate({f(x)} {f(y)})"><circle cx="0" cy="0" r="8.5" fill="url(#rs_d)" stroke="{PLUM}" stroke-width="2"/>'
                     f'<circle cx="-2.6" cy="-3" r="2.4" fill="#ffffff" fill-opacity="0.85"/></g>')
    b.append(f'<path d="M34 -16 C32 10 18 38 0 40 C14 30 24 10 26 -14 Z" {SHADE}/>')
    b.append(f'<path d="{outline}" fill="none" {S}/>')
    b.append(f'<path d="M-16 -30 L-6 -38 L0 -30 L6 -38 L16 -30 L4 -26 L-4 -26 Z" fill="#6bbf3a" stroke="{PLUM}" stroke-width="2.5" stroke-linejoin="round"/>')
    hull = [(-34, -14), (-24, -34), (24, -34), (34, -14), (22, 28), (6, 41), (-6, 41), (-22, 28)]
    return 84, 92, defs, "\n".join(b), ("polygon", pad(hull))


def strawberry_half():
    outline = "M0 -34 C18 -44 44 -40 44 -14 C44 14 22 38 0 48 C-22 38 -44 14 -44 -14 C-44 -40 -18 -44 0 -34 Z"
    inner = "M0 -26 C14 -34 34 -30 34 -12 C34 10 18 30 0 38 C-18 30 -34 10 -34 -12 C-34 -30 -14 -34 0 -26 Z"
    core = "M0 -22 C8 -24 14 -16 12 -4 C10 10 4 22 0 28 C-4 22 -10 10 -12 -4 C-14 -16 -8 -24 0 -22 Z"
    defs = (radial("sh_in", 0, -4, 40, [(0, "#fff0f0"), (0.6, "#ffb0b6"), (1, "#ff5a6a")]) +
            linear("sh_sk", 0, -40, 0, 48, [(0, "#ff4d5e"), (1, "#c8102e")]))
    b = [f'<g transform="translate(0 -3)">',
         f'<path d="{outline}" fill="url(#sh_sk)"/>',
         f'<path d="{inner}" fill="url(#sh_in)"/>',
         f'<path d="{core}" fill="#fff6f2" fill-opacity="0.9"/>']
    for x, y in ((-38, -14), (-34, 6), (-22, 26), (38, -14), (34, 6), (22, 26), (-24, -36), (24, -36), (0, 42)):
        b.append(f'<ellipse cx="{x}" cy="{y}" rx="2" ry="3" fill="#ffe066"/>')
    for x, y in ((-18, -4), (18, -4), (-14, 14), (14, 14)):
        b.append(f'<circle cx="{x}" cy="{y}" r="1.8" fill="#ff5a6a" fill-opacity="0.7"/>')
    b.append(f'<path d="M44 -14 C44 14 22 38 0 48 C16 34 34 14 36 -14 Z" {SHADE}/>')
    b.append(f'<path d="{outline}" fill="none" {S}/>')
    b.append(f'<path d="M-20 -44 C-14 -54 -4 -52 0 -40 C4 -52 14 -54 20 -44 C14 -40 6 -36 0 -35 C-6 -36 -14 -40 -20 -44 Z" fill="#5cb83a" stroke="{PLUM}" stroke-width="3" stroke-linejoin="round"/>')
    b.append(f'<path d="M-30 -26 Q-34 -12 -28 0" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.9"/>')
    b.append('</g>')
    hull = [(0, 48), (30, 26), (44, -8), (32, -44), (-32, -44), (-44, -8), (-30, 26)]
    hull = [(x, y - 3) for x, y in hull]
    return 100, 112, defs, "\n".join(b), ("polygon", pad(reduce_hull(hull, 8)))


def watermelon_wedge():
    apex = (0, -50)
    R = 104
    half = 27
    a0, a1 = 90 + half, 90 - half
    arc = arc_points(apex[0], apex[1], R, a0, a1, 8)
    path = f"M{f(apex[0])} {f(apex[1])} L{f(arc[0][0])} {f(arc[0][1])} A{R} {R} 0 0 0 {f(arc[-1][0])} {f(arc[-1][1])} Z"

    def band(r_out, r_in, col):
        o = arc_points(apex[0], apex[1], r_out, a0, a1, 8)
        i = arc_points(apex[0], apex[1], r_in, a0, a1, 8)
        return (f'<path d="M{f(o[0][0])} {f(o[0][1])} A{f(r_out)} {f(r_out)} 0 0 0 {f(o[-1][0])} {f(o[-1][1])} '
                f'L{f(i[-1][0])} {f(i[-1][1])} A{f(r_in)} {f(r_in)} 0 0 1 {f(i[0][0])} {f(i[0][1])} Z" fill="{col}"/>')

    defs = radial("wm_f", apex[0], apex[1], R, [(0, "#ff8a8a"), (1, "#ff3b4f")])
    b = [f'<path d="{path}" fill="url(#wm_f)"/>',
         band(R, R - 12, "#2e8b3e"), band(R - 12, R - 17, "#9be07a"), band(R - 17, R - 22, "#f3ffe0")]
    for x, y, a in ((-8, -16, 80), (8, -2, 100), (-14, 14, 70), (14, 22, 110), (0, 30, 90), (-22, 32, 60), (22, 38, 120)):
        b.append(seed(x, y, a, 1.25))
        b.append(f'<circle cx="{f(x - 1.2)}" cy="{f(y - 1.2)}" r="1" fill="#ffffff" fill-opacity="0.7"/>')
    b.append(f'<path d="M{f(apex[0])} {f(apex[1])} L{f(arc[-1][0])} {f(arc[-1][1])} L{f(arc[-1][0] - 14)} {f(arc[-1][1] - 6)} Z" {SHADE}/>')
    b.append(f'<path d="{path}" fill="none" {S}/>')
    b.append(f'<path d="M-6 -34 L-18 -8" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.9"/>')
    return 104, 116, defs, f'<g transform="translate(0 -2)">{"".join(b)}</g>', ("polygon", pad([(x, y - 2) for x, y in [apex] + arc]))


TOPPINGS = {
    "ananas": ananas,
    "apple1": apple_wedge,
    "apple2": apple_wheel,
    "blackBerry_1": blackberry,
    "blueberry_1": blueberry,
    "cherry": cherry,
    "dragon_fruit": dragon_chunk,
    "grapefruit_piece": grapefruit_wedge,
    "ice": ice_cube,
    "ice_4": ice_iso,
    "ice_5": ice_block,
    "ice_heart": ice_heart,
    "kivi": kiwi,
    "krasnaya_smorodina": currants,
    "lemon1": lemon,
    "orange": orange_half,
    "peaches": peach_slice,
    "rasberry_piece": raspberry,
    "strawberry_piece": strawberry_half,
    "watermelon_piece": watermelon_wedge,
}
