"""The 28 decor pieces: straws, boba straws, umbrellas and rim garnishes, 100 picture pixels per world unit,
each drawn about its picture's centre (its pivot). Straws stand vertical with their tube's axis on the
centre line (bends go to the right); garnishes have a slot cut up from their lower edge whose top end is
the picture's centre, where the glass's rim goes."""
import math
import random

from svgkit import PLUM, circle_points, f, linear, radial

SW = 3.5  # outline width in picture pixels
OUT = f'stroke="{PLUM}" stroke-width="{SW}" stroke-linejoin="round"'
SHADE = 'fill="#4a1f3d" fill-opacity="0.16"'


# --- polygon helpers ------------------------------------------------------------------------------------

def clip(poly, keep):
    """Sutherland-Hodgman clip of a polygon by a half-plane given as keep(x, y) -> signed distance (>= 0 kept)."""
    out = []
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        da, db = keep(*a), keep(*b)
        if da >= 0:
            out.append(a)
        if (da >= 0) != (db >= 0):
            t = da / (da - db)
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def clip_rect(poly, x0, y0, x1, y1):
    for k in (lambda x, y: x - x0, lambda x, y: x1 - x, lambda x, y: y - y0, lambda x, y: y1 - y):
        poly = clip(poly, k)
        if not poly:
            break
    return poly


def d_of(polys):
    return " ".join("M" + " L".join(f"{f(x)} {f(y)}" for x, y in p) + " Z" for p in polys if len(p) >= 3)


def cut_slot(polys, half, top):
    """The polygons minus the slot |x| < half, y > top (evenodd subpaths)."""
    out = []
    for p in polys:
        out.append(clip(p, lambda x, y: -half - x))
        out.append(clip(p, lambda x, y: x - half))
        mid = clip(clip(clip(p, lambda x, y: x + half), lambda x, y: half - x), lambda x, y: top - y)
        out.append(mid)
    return [p for p in out if len(p) >= 3]


def part(polys, fill, slot, extra=""):
    if slot:
        polys = cut_slot(polys, *slot)
    return f'<path d="{d_of(polys)}" fill-rule="evenodd" fill="{fill}" {extra}/>'


def outline_with_slot(poly, half, top):
    """A convex outline (counter-clockwise on screen does not matter) with the slot cut in: the outline's
    boundary outside the slot, then the slot's sides and flat top."""
    # walk the outline, cut it at the slot's two sides below the slot's top
    n = len(poly)
    pts = []
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        pts.append((a, None))
        for side in (-half, half):
            if (a[0] - side) * (b[0] - side) < 0:
                t = (side - a[0]) / (b[0] - a[0])
                y = a[1] + (b[1] - a[1]) * t
                if y > top:
                    pts.append(((side, y), side))
    # the part of the walk inside the slot is dropped and replaced by the slot's sides and top
    out = []
    inside = False
    for p, side in pts:
        if side is not None:
            if not inside:
                out.append(p)
                # entering the slot: go up this side, across the top, down the other side
                other = -side
                out.append((side, top))
                out.append((other, top))
                inside = True
            else:
                out.append(p)
                inside = False
            continue
        if not inside:
            out.append(p)
    return out


def inside(poly, x, y):
    c = False
    n = len(poly)
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            c = not c
    return c


def crescent_poly(a, b):
    """The part of outline a not covered by outline b (both sampled the same way round), as one polygon:
    a's points outside b, then b's points inside a, backwards. Meant for b = a moved a little."""
    n = len(a)
    out_a = [not inside(b, *p) for p in a]
    if all(out_a) or not any(out_a):
        return a if all(out_a) else []
    start = next(i for i in range(n) if out_a[i] and not out_a[i - 1])
    run_a = []
    i = start
    while out_a[i % n] and len(run_a) < n:
        run_a.append(a[i % n])
        i += 1
    m = len(b)
    in_b = [inside(a, *p) for p in b]
    start_b = next((j for j in range(m) if in_b[j] and not in_b[j - 1]), None)
    run_b = []
    if start_b is not None:
        j = start_b
        while in_b[j % m] and len(run_b) < m:
            run_b.append(b[j % m])
            j += 1
    return run_a + run_b[::-1]


def shade_part(outline, dx, dy, slot, opacity=0.14):
    moved = [(x + dx, y + dy) for x, y in outline]
    return part([crescent_poly(outline, moved)], "#4a1f3d", slot, f'fill-opacity="{opacity}"')


def circle_poly(cx, cy, r, n=72):
    return circle_points(cx, cy, r, n, -90)


def sector_poly(cx, cy, r, a0, a1, n=24, r_in=0.0):
    pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
           for i in range(n + 1)]
    if r_in <= 0:
        return pts + [(cx, cy)]
    return pts + [(cx + r_in * math.cos(math.radians(a1 - (a1 - a0) * i / n)), cy + r_in * math.sin(math.radians(a1 - (a1 - a0) * i / n)))
                  for i in range(n + 1)]


def seed(x, y, ang, size=1.0, fill="#2b1220"):
    L, W = 6 * size, 2.8 * size
    return (f'<ellipse cx="0" cy="0" rx="{f(L / 2)}" ry="{f(W / 2)}" fill="{fill}" '
            f'transform="translate({f(x)} {f(y)}) rotate({f(ang)})"/>')


# --- straws ------------------------------------------------------------------------------------------------

def straw(name, w, colour, pattern, stripe="#ffffff", bend=False, coil=False, length=500, metal=False):
    """A drinking straw, vertical, its axis on x = 0, centred on its length; a bendy one turns right near the
    top; a coiled one loops in its upper middle."""
    half_len = length / 2
    # centreline as straight segments: (x0, y0, x1, y1)
    if bend:
        top_len, ang = 70, 38
        by = -half_len + top_len * math.cos(math.radians(ang)) + 26
        tx = top_len * math.sin(math.radians(ang))
        segs = [(0, half_len, 0, by + 26), (0, by + 26, 0, by), (0, by, tx, by - top_len * math.cos(math.radians(ang)))]
    elif coil:
        segs = []
        pts = [(0, half_len), (0, 40)]
        for i in range(1, 41):
            t = i / 40
            pts.append((20 * math.sin(t * 3 * 2 * math.pi), 40 - t * 180))
        pts.append((0, -half_len))
        segs = [(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]) for i in range(len(pts) - 1)]
    else:
        segs = [(0, half_len, 0, -half_len)]
    line = "M" + f"{f(segs[0][0])} {f(segs[0][1])}" + "".join(f" L{f(s[2])} {f(s[3])}" for s in segs)
    defs = ""
    fill = colour
    if metal:
        defs = linear(name + "_m", -w / 2, 0, w / 2, 0, [(0, "#e9eef5"), (0.35, "#ffffff"), (0.7, "#aab6c4"), (1, "#7d8a99")])
        fill = colour
    # the outline runs a little past both ends so the cut ends are outlined too
    def ext(xa, ya, xb, yb):
        L = math.hypot(xb - xa, yb - ya)
        return xb + (xb - xa) / L * SW, yb + (yb - ya) / L * SW
    sx, sy = ext(segs[0][2], segs[0][3], segs[0][0], segs[0][1])
    ex, ey = ext(segs[-1][0], segs[-1][1], segs[-1][2], segs[-1][3])
    outline = f"M{f(sx)} {f(sy)}" + "".join(f" L{f(s[2])} {f(s[3])}" for s in segs[:-1]) + f" L{f(ex)} {f(ey)}"
    b = [f'<path d="{outline}" fill="none" stroke="{PLUM}" stroke-width="{f(w + 2 * SW)}" stroke-linejoin="round"/>',
         f'<path d="{line}" fill="none" stroke="{colour}" stroke-width="{f(w)}" stroke-linejoin="round"/>']
    # patterns, segment by segment in the segment's own frame (y along the straw, 0 at its lower end)
    pattern_segs = segs if not coil else [segs[0], segs[-1]]
    for k_seg, (x0, y0, x1, y1) in enumerate(pattern_segs):
        L = math.hypot(x1 - x0, y1 - y0)
        rot = math.degrees(math.atan2(x1 - x0, -(y1 - y0)))
        # where a segment meets the next one, its pattern stops short so it stays inside the tube's joint
        trim0 = 0 if k_seg == 0 or coil else 4
        trim1 = 0 if k_seg == len(pattern_segs) - 1 or coil else 4
        x0, y0 = x0 + (x1 - x0) / L * trim0, y0 + (y1 - y0) / L * trim0
        L -= trim0 + trim1
        shapes = []
        if pattern == "stripes":
            k = 0
            period = 26
            v = -w
            while v < L + w:
                p = [(-w / 2, -v), (w / 2, -v - 12), (w / 2, -v - 12 - period / 2), (-w / 2, -v - period / 2)]
                c = clip_rect(p, -w / 2, -L, w / 2, 0)
                if len(c) >= 3:
                    shapes.append(f'<path d="{d_of([c])}" fill="{stripe}"/>')
                v += period
                k += 1
        elif pattern == "dots":
            v = 14
            k = 0
            while v < L - 8:
                shapes.append(f'<circle cx="{f(-w * 0.18 if k % 2 else w * 0.18)}" cy="{f(-v)}" r="{f(w * 0.2)}" fill="{stripe}"/>')
                v += 16
                k += 1
        elif pattern == "rings":
            v = 12
            while v < L - 6:
                shapes.append(f'<rect x="{f(-w / 2)}" y="{f(-v - 3)}" width="{f(w)}" height="3" fill="{stripe}" fill-opacity="0.8"/>')
                v += 22
        elif pattern == "rainbow":
            cols = ["#ff4d5e", "#ff9a1f", "#ffd21f", "#5cc84a", "#3fa9f5", "#9b5de5"]
            v, k = 0, 0
            while v < L:
                h = min(20, L - v)
                shapes.append(f'<rect x="{f(-w / 2)}" y="{f(-v - h)}" width="{f(w)}" height="{f(h)}" fill="{cols[k % 6]}"/>')
                v += 20
                k += 1
        elif pattern == "pinstripe":
            v = 0
            while v < L + w:
                for off in (0, 7):
                    p = [(-w / 2, -v - off), (w / 2, -v - off - 16), (w / 2, -v - off - 19), (-w / 2, -v - off - 3)]
                    c = clip_rect(p, -w / 2, -L, w / 2, 0)
                    if len(c) >= 3:
                        shapes.append(f'<path d="{d_of([c])}" fill="{stripe}"/>')
                v += 34
        if metal:
            shapes.append(f'<rect x="{f(-w / 2)}" y="{f(-L)}" width="{f(w)}" height="{f(L)}" fill="url(#{name}_m)"/>')
        # the tube's shading and its shine
        shapes.append(f'<rect x="{f(w / 2 - w * 0.3)}" y="{f(-L)}" width="{f(w * 0.3)}" height="{f(L)}" {SHADE}/>')
        shapes.append(f'<rect x="{f(-w / 2 + w * 0.16)}" y="{f(-L + 4)}" width="{f(max(2.5, w * 0.14))}" height="{f(max(L - 8, 1))}" '
                      f'rx="1.5" fill="#ffffff" fill-opacity="0.75"/>')
        b.append(f'<g transform="translate({f(x0)} {f(y0)}) rotate({f(rot)})">' + "".join(shapes) + "</g>")
    if bend:
        # the bendy part's ridges
        x0, y0, x1, y1 = segs[1]
        for k in range(5):
            y = y0 - 3 - k * 5
            b.append(f'<path d="M{f(-w / 2)} {f(y)} Q0 {f(y - 3)} {f(w / 2)} {f(y)}" fill="none" stroke="{PLUM}" stroke-opacity="0.55" stroke-width="1.6"/>')
    if coil:
        b.append(f'<path d="{line}" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="{f(w * 0.18)}" '
                 f'stroke-linejoin="round" transform="translate({f(-w * 0.2)} 0)"/>')
    xs = [s[0] for s in segs] + [s[2] for s in segs]
    ys = [s[1] for s in segs] + [s[3] for s in segs]
    ext_x = max(abs(x) for x in xs) + w / 2 + SW + 2
    ext_y = max(abs(y) for y in ys) + SW + 8
    return 2 * math.ceil(ext_x), 2 * math.ceil(ext_y), defs, "\n".join(b)


def boba(name, w, colour, light, pattern=None, stripe="#ffffff"):
    L = 500
    top, bot = -L / 2, L / 2
    # the lower end is cut at a slant to a point
    body = f"M{f(-w / 2)} {f(top)} L{f(w / 2)} {f(top)} L{f(w / 2)} {f(bot - w)} L{f(-w / 2)} {f(bot)} Z"
    defs = linear(name + "_g", -w / 2, 0, w / 2, 0, [(0, light, 0.92), (0.45, colour, 0.88), (1, colour, 0.95)])
    b = [f'<path d="{body}" fill="url(#{name}_g)" {OUT}/>']
    if pattern == "stripes":
        v = 10
        while v < L - w - 10:
            p = [(-w / 2, top + v), (w / 2, top + v + 16), (w / 2, top + v + 28), (-w / 2, top + v + 12)]
            c = clip_rect(p, -w / 2, top, w / 2, bot - w)
            b.append(f'<path d="{d_of([c])}" fill="{stripe}" fill-opacity="0.9"/>')
            v += 34
    elif pattern == "dots":
        rnd = random.Random(len(name))
        v = 16
        while v < L - w - 12:
            b.append(f'<circle cx="{f(rnd.uniform(-w * 0.25, w * 0.25))}" cy="{f(top + v)}" r="4" fill="{stripe}" fill-opacity="0.9"/>')
            v += 22
    # the opening at the top, the tube's shading and shine
    b.append(f'<ellipse cx="0" cy="{f(top + 3)}" rx="{f(w / 2 - 3)}" ry="3" fill="{PLUM}" fill-opacity="0.35"/>')
    b.append(f'<path d="M{f(w / 2 - w * 0.28)} {f(top)} L{f(w / 2)} {f(top)} L{f(w / 2)} {f(bot - w)} L{f(w / 2 - w * 0.28)} {f(bot - w * 0.72)} Z" {SHADE}/>')
    b.append(f'<rect x="{f(-w / 2 + 6)}" y="{f(top + 10)}" width="5" height="{f(L - w - 30)}" rx="2.5" fill="#ffffff" fill-opacity="0.8"/>')
    b.append(f'<path d="{body}" fill="none" {OUT}/>')
    return math.ceil(w + 2 * SW + 6), L + 16, defs, "\n".join(b)


# --- umbrellas ------------------------------------------------------------------------------------------

def umbrella(name, c1, c2, panels, tilt=0.0, fringe=None):
    H = 140
    top = -H / 2 + 4
    half_w, depth = 58, 40
    edge_y = top + depth
    apex = (0, top)
    ribs = [(-half_w + 2 * half_w * i / panels, edge_y - 10 * math.sin(math.pi * i / panels) * 0) for i in range(panels + 1)]
    b = [f'<g transform="rotate({f(tilt)} 0 {f(edge_y)})">']
    # the pick and its top knob
    b.append(f'<path d="M0 {f(top - 2)} L0 {f(H / 2 - 4)}" stroke="{PLUM}" stroke-width="8" stroke-linecap="round"/>')
    b.append(f'<path d="M0 {f(top - 2)} L0 {f(H / 2 - 4)}" stroke="#e8b76a" stroke-width="3.5" stroke-linecap="round"/>')
    # the canopy: panels from the apex to the scalloped edge
    for i in range(panels):
        (xa, ya), (xb, yb) = ribs[i], ribs[i + 1]
        mx = (xa + xb) / 2
        d = (f"M{f(apex[0])} {f(apex[1])} Q{f(xa * 0.55)} {f(top + 2)} {f(xa)} {f(ya)} "
             f"Q{f(mx)} {f(ya + 10)} {f(xb)} {f(yb)} Q{f(xb * 0.55)} {f(top + 2)} {f(apex[0])} {f(apex[1])} Z")
        b.append(f'<path d="{d}" fill="{c1 if i % 2 == 0 else c2}"/>')
    # the canopy's outline and shade
    outline = f"M{f(apex[0])} {f(apex[1])} Q{f(-half_w * 0.55)} {f(top + 2)} {f(-half_w)} {f(edge_y)} "
    for i in range(panels):
        (xa, ya), (xb, yb) = ribs[i], ribs[i + 1]
        outline += f"Q{f((xa + xb) / 2)} {f(ya + 10)} {f(xb)} {f(yb)} "
    outline += f"Q{f(half_w * 0.55)} {f(top + 2)} {f(apex[0])} {f(apex[1])} Z"
    b.append(f'<path d="M0 {f(top)} Q{f(half_w * 0.55)} {f(top + 2)} {f(half_w)} {f(edge_y)} Q{f(half_w * 0.6)} {f(edge_y + 6)} {f(half_w * 0.3)} {f(edge_y + 2)} Q{f(half_w * 0.3)} {f(top + 12)} 0 {f(top)} Z" {SHADE}/>')
    for i in range(1, panels):
        xa, ya = ribs[i]
        b.append(f'<path d="M0 {f(top)} Q{f(xa * 0.55)} {f(top + 2)} {f(xa)} {f(ya)}" fill="none" stroke="{PLUM}" stroke-opacity="0.45" stroke-width="1.6"/>')
    if fringe:
        for i in range(panels):
            (xa, ya), (xb, yb) = ribs[i], ribs[i + 1]
            mx = (xa + xb) / 2
            b.append(f'<path d="M{f(xa)} {f(ya)} Q{f(mx)} {f(ya + 10)} {f(xb)} {f(yb)} Q{f(mx)} {f(ya + 4)} {f(xa)} {f(ya)} Z" fill="{fringe}"/>')
    b.append(f'<path d="{outline}" fill="none" {OUT}/>')
    b.append(f'<path d="M-8 {f(top + 6)} Q-30 {f(top + 10)} -42 {f(edge_y - 12)}" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3.5" stroke-linecap="round"/>')
    b.append(f'<circle cx="0" cy="{f(top - 3)}" r="4.5" fill="{c2}" {OUT}/>')
    b.append('</g>')
    return 136, H + 20, "", "\n".join(b)


# --- rim garnishes -----------------------------------------------------------------------------------------

SLOT = 4.0  # half the slot's width


def wheel_garnish(name, R, rind, pith, flesh, light, segs, seed_col=None, centre_col=None):
    slot = (SLOT, 0)
    g = name + "_f"
    defs = radial(g, 0, 0, R, [(0, light), (1, flesh)])
    b = [part([circle_poly(0, 0, R)], rind, slot),
         part([circle_poly(0, 0, R - 7)], pith, slot)]
    inner = R - 10
    # segments: a gap sits on the slot (straight down, 90 degrees)
    polys = []
    for i in range(segs):
        a0 = 90 + 360 * i / segs + 5
        a1 = 90 + 360 * (i + 1) / segs - 5
        am = math.radians((a0 + a1) / 2)
        polys.append(sector_poly(3 * math.cos(am), 3 * math.sin(am), inner, a0, a1, 10))
    b.append(part(polys, f"url(#{g})", slot))
    for i in range(segs):
        am = math.radians(90 + 360 * (i + 0.5) / segs)
        x, y = math.cos(am) * inner * 0.62, math.sin(am) * inner * 0.62
        b.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="5" ry="2" transform="rotate({f(math.degrees(am) + 90)} {f(x)} {f(y)})" fill="#ffffff" fill-opacity="0.55"/>')
        if seed_col and i % 2 == 1:
            b.append(seed(math.cos(am) * inner * 0.36, math.sin(am) * inner * 0.36, math.degrees(am), 1.0, seed_col))
    b.append(shade_part(circle_poly(0, 0, R), -R * 0.18, -R * 0.18, slot))
    b.append(f'<path d="{d_of([outline_with_slot(circle_poly(0, 0, R), SLOT, 0)])}" fill="none" {OUT}/>')
    b.append(f'<path d="M{f(-R * 0.72)} {f(-R * 0.2)} A{f(R * 0.76)} {f(R * 0.76)} 0 0 1 {f(-R * 0.2)} {f(-R * 0.72)}" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3.5" stroke-linecap="round"/>')
    size = 2 * math.ceil(R + SW + 3)
    return size, size, defs, "\n".join(b)


def kiwi_garnish():
    R = 50
    slot = (SLOT, 0)
    defs = radial("gk_f", 0, 0, R, [(0, "#eaf8b8"), (0.35, "#a6d84a"), (1, "#6fb526")])
    b = [part([circle_poly(0, 0, R)], "#8b5a2b", slot), part([circle_poly(0, 0, R - 6)], "url(#gk_f)", slot)]
    for i in range(24):
        a = math.radians(360 * i / 24 + 7.5)
        b.append(f'<path d="M{f(15 * math.cos(a))} {f(15 * math.sin(a))} L{f(38 * math.cos(a))} {f(38 * math.sin(a))}" stroke="#d9f08f" stroke-opacity="0.6" stroke-width="2"/>')
    b.append(part([circle_poly(0, 0, 12, 36)], "#fbfbe2", slot))
    for i in range(16):
        a = 360 * i / 16 + 11.25 + (6 if i % 2 else 0)
        rr = 18 if i % 2 else 21
        b.append(seed(rr * math.cos(math.radians(a)), rr * math.sin(math.radians(a)), a, 1.0, "#1c1410"))
    b.append(shade_part(circle_poly(0, 0, R), -9, -9, slot))
    b.append(f'<path d="{d_of([outline_with_slot(circle_poly(0, 0, R), SLOT, 0)])}" fill="none" {OUT}/>')
    b.append(f'<path d="M-34 -14 A37 37 0 0 1 -14 -34" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3.5" stroke-linecap="round"/>')
    size = 2 * math.ceil(R + SW + 3)
    return size, size, defs, "\n".join(b)


def dragon_garnish():
    R = 48
    slot = (SLOT, 0)
    defs = radial("gd_f", -6, -6, R, [(0, "#ffffff"), (1, "#f7e4ec")])
    b = []
    # the scales around the skin
    for i in range(10):
        a = math.radians(-90 + 36 * i + 18)
        if abs(math.degrees(a) - 90) % 360 < 20:
            continue
        x, y = (R + 2) * math.cos(a), (R + 2) * math.sin(a)
        tx, ty = (R + 12) * math.cos(a + 0.25), (R + 12) * math.sin(a + 0.25)
        bx, by = R * 0.92 * math.cos(a + 0.42), R * 0.92 * math.sin(a + 0.42)
        b.append(f'<path d="M{f(x)} {f(y)} Q{f(tx)} {f(ty)} {f(tx)} {f(ty)} Q{f((tx + bx) / 2)} {f((ty + by) / 2)} {f(bx)} {f(by)} Z" fill="#8fd14f" {OUT}/>')
    b.append(part([circle_poly(0, 0, R)], "#e8267e", slot))
    b.append(part([circle_poly(0, 0, R - 8)], "url(#gd_f)", slot))
    rnd = random.Random(3)
    for _ in range(46):
        r = math.sqrt(rnd.uniform(0.02, 1)) * (R - 16)
        a = rnd.uniform(0, 2 * math.pi)
        x, y = r * math.cos(a), r * math.sin(a)
        if abs(x) < SLOT + 4 and y > -4:
            continue
        b.append(seed(x, y, rnd.uniform(0, 180), 0.8))
    b.append(shade_part(circle_poly(0, 0, R), -9, -9, slot))
    b.append(f'<path d="{d_of([outline_with_slot(circle_poly(0, 0, R), SLOT, 0)])}" fill="none" {OUT}/>')
    b.append(f'<path d="M-34 -16 A38 38 0 0 1 -16 -34" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3.5" stroke-linecap="round"/>')
    size = 2 * math.ceil(R + 14 + SW)
    return size, size, defs, "\n".join(b)


def half_wheel_garnish(name, R, rind, pith, flesh, light, segs, slot_len):
    """A half slice with its flat cut below; the slot runs up from the middle of the cut."""
    base = slot_len  # the flat cut's y; the slot's top is at 0
    slot = (SLOT, 0)
    g = name + "_f"
    defs = radial(g, 0, base, R, [(0, light), (1, flesh)])
    b = [part([sector_poly(0, base, R, 180, 360, 36)], rind, slot),
         part([sector_poly(0, base, R - 7, 180, 360, 36)], pith, slot)]
    polys = []
    for i in range(segs):
        a0 = 180 + 180 * i / segs + 5
        a1 = 180 + 180 * (i + 1) / segs - 5
        am = math.radians((a0 + a1) / 2)
        polys.append(sector_poly(3 * math.cos(am), base - 3 + 3 * math.sin(am), R - 10, a0, a1, 10))
    b.append(part(polys, f"url(#{g})", slot))
    b.append(shade_part(sector_poly(0, base, R, 180, 360, 36), -8, -8, slot))
    b.append(f'<path d="{d_of([outline_with_slot(sector_poly(0, base, R, 180, 360, 36), SLOT, 0)])}" fill="none" {OUT}/>')
    b.append(f'<path d="M{f(-R * 0.78)} {f(base - R * 0.3)} A{f(R * 0.82)} {f(R * 0.82)} 0 0 1 {f(-R * 0.3)} {f(base - R * 0.78)}" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3.5" stroke-linecap="round"/>')
    h = 2 * math.ceil(max(R - base, base) + SW + 3)
    return 2 * math.ceil(R + SW + 3), h, defs, "\n".join(b)


def apple_garnish():
    R, base = 54, 26
    slot = (SLOT, 0)
    defs = linear("ga_f", 0, base - R, 0, base, [(0, "#fff4d2"), (1, "#fffbea")]) + \
        linear("ga_s", -R, 0, R, 0, [(0, "#ff4d5e"), (1, "#c8102e")])
    dome = sector_poly(0, base, R, 180, 360, 40)
    b = [part([dome], "url(#ga_s)", slot),
         part([sector_poly(0, base + 2, R - 8, 180, 360, 40)], "url(#ga_f)", slot),
         f'<path d="M-20 {f(base - 10)} Q-12 {f(base - 34)} 0 {f(base - 38)} Q12 {f(base - 34)} 20 {f(base - 10)}" fill="none" stroke="#eed59a" stroke-width="2.5"/>',
         seed(-10, base - 22, 70, 1.6, "#5a2d12"), seed(10, base - 22, 110, 1.6, "#5a2d12"),
         shade_part(dome, -8, -8, slot),
         f'<path d="{d_of([outline_with_slot(dome, SLOT, 0)])}" fill="none" {OUT}/>',
         f'<path d="M{f(-R * 0.76)} {f(base - R * 0.34)} A{f(R * 0.84)} {f(R * 0.84)} 0 0 1 {f(-R * 0.3)} {f(base - R * 0.8)}" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3.5" stroke-linecap="round"/>',
         # the stalk
         f'<path d="M0 {f(base - R + 2)} Q2 {f(base - R - 8)} 8 {f(base - R - 14)}" fill="none" stroke="{PLUM}" stroke-width="6" stroke-linecap="round"/>',
         f'<path d="M0 {f(base - R + 2)} Q2 {f(base - R - 8)} 8 {f(base - R - 14)}" fill="none" stroke="#8a5a2b" stroke-width="2.5" stroke-linecap="round"/>']
    h = 2 * math.ceil(max(R + 14 - base, base) + SW + 3)
    return 2 * math.ceil(R + SW + 3), h, defs, "\n".join(b)


def wedge_garnish(name, R, half_deg, bands, flesh_grad, slot_len, seeds=None, walls=None):
    """A sector with its point up and its curved edge (the rind) below; the slot runs up from the rind."""
    # apex above, arc below; the slot's top is at 0, the rind's lowest point at slot_len
    apex_y = slot_len - R
    a0, a1 = 90 - half_deg, 90 + half_deg
    slot = (SLOT, 0)
    gid, g0, g1 = flesh_grad
    defs = radial(gid, 0, apex_y, R, [(0, g0), (1, g1)])
    outer = sector_poly(0, apex_y, R, a0, a1, 30)
    b = [part([outer], f"url(#{gid})", slot)]
    for r_out, r_in, col in bands:
        b.append(part([sector_poly(0, apex_y, r_out, a0, a1, 30, r_in)], col, slot))
    if walls:
        for a in walls:
            ar = math.radians(a)
            b.append(f'<path d="M0 {f(apex_y + 8)} L{f(math.cos(ar) * (R - bands[-1][1] * 0 - 16))} {f(apex_y + math.sin(ar) * (R - 16))}" stroke="#fff1d6" stroke-width="3" stroke-linecap="round"/>')
    for x, y, a in (seeds or []):
        b.append(seed(x, y, a, 1.2))
    b.append(part([[(0, apex_y)] + sector_poly(0, apex_y, R, a0, a0 + 12, 6)[:-1]], "#4a1f3d", slot, 'fill-opacity="0.16"'))
    b.append(f'<path d="{d_of([outline_with_slot(outer, SLOT, 0)])}" fill="none" {OUT}/>')
    b.append(f'<path d="M-4 {f(apex_y + 14)} L-16 {f(apex_y + 44)}" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3.5" stroke-linecap="round"/>')
    w = 2 * math.ceil(R * math.sin(math.radians(half_deg)) + SW + 3)
    h = 2 * math.ceil(max(abs(apex_y), slot_len) + SW + 3)
    return w, h, defs, "\n".join(b)


def watermelon_garnish():
    R, half = 100, 28
    slot_len = 34
    apex_y = slot_len - R
    seeds = []
    for x, y, a in ((-6, -40, 80), (8, -26, 100), (-12, -12, 70), (14, -6, 110), (-22, 0, 60), (24, 8, 120), (-30, 14, 60)):
        seeds.append((x, y, a))
    return wedge_garnish("gw", R, half, [(R, R - 11, "#2e8b3e"), (R - 11, R - 16, "#9be07a"), (R - 16, R - 21, "#f3ffe0")],
                         ("gw_f", "#ff8a8a", "#ff3b4f"), slot_len, seeds)


def grapefruit_garnish():
    R, half = 84, 42
    apex_y = 30 - R
    walls = [90 - half * 0.5, 90, 90 + half * 0.5]
    return wedge_garnish("gg", R, half, [(R, R - 9, "#ffb13b"), (R - 9, R - 14, "#fff1d6")],
                         ("gg_f", "#ffb3a7", "#ff5a5f"), 30, None, walls)


def pineapple_garnish():
    # a pineapple wedge: the rind below with the slot up from it, the core cut above, a tuft of leaves
    c, r_in, r_out, a0, a1 = (0, -86), 52, 110, 65, 115
    slot_len = c[1] + r_out - 0
    slot = (SLOT, 0)
    ring = sector_poly(c[0], c[1], r_out, a0, a1, 30, r_in)
    defs = linear("gp_f", 0, -50, 0, 34, [(0, "#fff27a"), (1, "#ffb81c")])
    leaves = []
    for dx, ang, L in ((-6, -30, 30), (2, 2, 36), (10, 32, 28)):
        x0, y0 = c[0] + r_in * math.cos(math.radians(90)) + dx, c[1] + r_in
        tip = (x0 + L * math.sin(math.radians(ang)), y0 - L * math.cos(math.radians(ang)))
        n = (math.cos(math.radians(ang)) * 7, math.sin(math.radians(ang)) * 7)
        leaves.append(f'<path d="M{f(x0 - n[0])} {f(y0 - n[1] + 6)} Q{f((x0 + tip[0]) / 2 - n[0])} {f((y0 + tip[1]) / 2 - n[1])} {f(tip[0])} {f(tip[1])} '
                      f'Q{f((x0 + tip[0]) / 2 + n[0])} {f((y0 + tip[1]) / 2 + n[1])} {f(x0 + n[0])} {f(y0 + n[1] + 6)} Z" fill="#4cae3a" {OUT}/>')
        leaves.append(f'<path d="M{f(x0)} {f(y0 + 2)} Q{f((x0 + tip[0]) / 2)} {f((y0 + tip[1]) / 2)} {f(tip[0])} {f(tip[1])}" fill="none" stroke="#9be07a" stroke-width="2"/>')
    b = leaves + [part([ring], "url(#gp_f)", slot),
                  part([sector_poly(c[0], c[1], r_out, a0, a1, 30, r_out - 13)], "#d98a1e", slot),
                  part([sector_poly(c[0], c[1], r_out - 13, a0, a1, 30, r_out - 16)], "#fff6c8", slot)]
    for i in range(6):
        a = math.radians(a0 + 4 + i * (a1 - a0 - 8) / 5)
        x, y = c[0] + (r_out - 6.5) * math.cos(a), c[1] + (r_out - 6.5) * math.sin(a)
        if abs(x) < SLOT + 4:
            continue
        b.append(f'<path d="M{f(x - 3.5)} {f(y)} L{f(x)} {f(y - 3.5)} L{f(x + 3.5)} {f(y)} L{f(x)} {f(y + 3.5)} Z" fill="#8a4b12"/>')
    for k in (1, 2, 3, 4):
        a = math.radians(a0 + k * (a1 - a0) / 5)
        p0 = (c[0] + (r_in + 8) * math.cos(a), c[1] + (r_in + 8) * math.sin(a))
        p1 = (c[0] + (r_out - 24) * math.cos(a), c[1] + (r_out - 24) * math.sin(a))
        b.append(f'<path d="M{f(p0[0])} {f(p0[1])} L{f(p1[0])} {f(p1[1])}" stroke="#ffffff" stroke-opacity="0.55" stroke-width="2.5" stroke-linecap="round"/>')
    b.append(part([sector_poly(c[0], c[1], r_out, a0, a0 + 7, 4, r_in)], "#4a1f3d", slot, 'fill-opacity="0.16"'))
    b.append(f'<path d="{d_of([outline_with_slot(ring, SLOT, 0)])}" fill="none" {OUT}/>')
    w = 2 * math.ceil(r_out * math.sin(math.radians(a1 - 90)) + SW + 4)
    h = 2 * math.ceil(max(slot_len, abs(c[1] + r_in - 40)) + SW + 4)
    return w, h, defs, "\n".join(b)


def strawberry_outline(scale=1.0, dy=0.0):
    """The strawberry's body as a polygon: wide shoulders above, a rounded point below (at y = 44 * scale)."""
    pts = []
    for i in range(64):
        t = 2 * math.pi * i / 64
        x = 40 * math.sin(t) * (1 + 0.38 * math.cos(t))
        y = -44 * math.cos(t) + 4 * math.sin(t) ** 2
        pts.append((x * scale, y * scale + dy))
    return pts


def strawberry_garnish(whole):
    # the tip is at the bottom; the slot runs up from it to the picture's centre
    dy = -8
    body = strawberry_outline(1.0, dy)
    tip_y = max(y for _, y in body)
    top_y = min(y for _, y in body)
    slot = (SLOT, 0)
    sk = "gs_sk" + ("w" if whole else "h")
    defs = linear(sk, 0, top_y, 0, tip_y, [(0, "#ff5a6a"), (1, "#c8102e")]) + \
        radial("gs_in", 0, -10, 40, [(0, "#fff0f0"), (0.6, "#ffb0b6"), (1, "#ff6a78")])
    b = [part([body], f"url(#{sk})", slot)]
    if not whole:
        b.append(part([strawberry_outline(0.8, dy - 2)], "url(#gs_in)", slot))
        b.append(part([[(x * 0.3, y * 0.7 - 10) for x, y in strawberry_outline(1.0, 0)]], "#fff6f2", slot, 'fill-opacity="0.9"'))
        spots = [(x, y) for x, y in strawberry_outline(0.9, dy - 1)[::5]]
    else:
        spots = [(x, y) for x in range(-32, 40, 14) for y in range(-26, 30, 13)
                 if inside(strawberry_outline(0.82, dy), x + (7 if (y // 13) % 2 else 0), y)]
        spots = [(x + (7 if (y // 13) % 2 else 0), y) for x, y in spots]
    for x, y in spots:
        if abs(x) < SLOT + 5 and y > -6:
            continue
        if y < top_y + 10:
            continue
        b.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="1.8" ry="2.8" fill="#ffe066"/>')
    b.append(shade_part(body, -8, -8, slot))
    b.append(f'<path d="{d_of([outline_with_slot(body, SLOT, 0)])}" fill="none" {OUT}/>')
    # the green calyx on top: sepals lying over the shoulders
    cx, cy = 0, top_y + 3
    for ang, L in ((175, 28), (130, 24), (90, 18), (50, 24), (5, 28)):
        a = math.radians(ang)
        tip = (cx + L * math.cos(a), cy + L * math.sin(a) * 0.7)
        nx, ny = -math.sin(a) * 5, math.cos(a) * 5
        b.append(f'<path d="M{f(cx + nx)} {f(cy + ny)} Q{f((cx + tip[0]) / 2 + nx)} {f((cy + tip[1]) / 2 + ny)} {f(tip[0])} {f(tip[1])} '
                 f'Q{f((cx + tip[0]) / 2 - nx)} {f((cy + tip[1]) / 2 - ny)} {f(cx - nx)} {f(cy - ny)} Z" fill="#4cae3a" stroke="{PLUM}" stroke-width="2.5" stroke-linejoin="round"/>')
    if whole:
        b.append(f'<path d="M0 {f(top_y + 2)} Q0 {f(top_y - 8)} 4 {f(top_y - 14)}" fill="none" stroke="{PLUM}" stroke-width="6" stroke-linecap="round"/>')
        b.append(f'<path d="M0 {f(top_y + 2)} Q0 {f(top_y - 8)} 4 {f(top_y - 14)}" fill="none" stroke="#6bbf3a" stroke-width="2.5" stroke-linecap="round"/>')
    b.append(f'<path d="M-34 -22 Q-38 -8 -30 4" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round" stroke-opacity="0.9"/>')
    h = 2 * math.ceil(max(tip_y, -(top_y - 16)) + SW + 3)
    return 2 * math.ceil(54 + SW + 3), h, defs, "\n".join(b)


def all_decor():
    d = {
        "_1": straw("_1", 20, "#ff4d5e", "stripes"),
        "_2": straw("_2", 20, "#3fa9f5", "stripes", bend=True),
        "_3": straw("_3", 22, "#ffd21f", "dots"),
        "_4": straw("_4", 20, "#5cc84a", "stripes", bend=True),
        "_5": straw("_5", 16, "#ff6fb5", None, coil=True),
        "_6": straw("_6", 22, "#ff9a1f", "rings", stripe="#ffd27a"),
        "_7": straw("_7", 20, "#9b5de5", "stripes", bend=True),
        "_8": straw("_8", 22, "#ffffff", "rainbow"),
        "_9": straw("_9", 24, "#3fd0c9", "pinstripe"),
        "_10": straw("_10", 18, "#c9d3de", None, bend=True, metal=True),
        "straws1": boba("straws1", 38, "#ff6fa5", "#ffd0e2"),
        "straws2": boba("straws2", 38, "#3fa9f5", "#c8e8ff"),
        "straws3": boba("straws3", 36, "#f4fff0", "#ffffff", "stripes", "#4cc25a"),
        "straws4": boba("straws4", 40, "#9b5de5", "#e2ceff", "dots", "#ffffff"),
        "umbrela1": umbrella("umbrela1", "#ff5a8a", "#ffffff", 6),
        "umbrela2": umbrella("umbrela2", "#3fa9f5", "#ffd21f", 5, tilt=-12),
        "umbrela3": umbrella("umbrela3", "#4cc25a", "#ff9a1f", 7, tilt=10, fringe="#ffffff"),
        "ananas": pineapple_garnish(),
        "apple": apple_garnish(),
        "dragon_fruit": dragon_garnish(),
        "grapefruit_piece": grapefruit_garnish(),
        "green_lemon_piece": half_wheel_garnish("ggl", 56, "#7cc242", "#f4ffe0", "#b8e35a", "#f0ffc0", 5, 30),
        "kivi": kiwi_garnish(),
        "lime": wheel_garnish("gl", 52, "#3f9e2e", "#efffd8", "#8fd14f", "#e4ffb0", 8),
        "orange_piece": wheel_garnish("go", 56, "#ff7a0f", "#fff0d0", "#ff9a1f", "#ffd27a", 10),
        "strawberry_piece": strawberry_garnish(False),
        "stroberry": strawberry_garnish(True),
        "watermelon": watermelon_garnish(),
    }
    return d
