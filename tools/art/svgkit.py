"""Small helpers for writing the game's SVG art by code: number formatting, arcs, polygons, shading."""
import math

PLUM = "#4a1f3d"


def f(v):
    """A coordinate with at most one decimal, without a trailing '.0'."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else ("0" if s == "-0" else s)


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def poly_path(points, close=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    return d + (" Z" if close else "")


def circle_points(cx, cy, r, n, start_deg=0.0):
    return [(cx + r * math.cos(math.radians(start_deg + 360.0 * i / n)),
             cy + r * math.sin(math.radians(start_deg + 360.0 * i / n))) for i in range(n)]


def arc_points(cx, cy, r, a0_deg, a1_deg, n):
    """n+1 points from angle a0 to a1 (degrees, SVG screen angles: 0 = +x, 90 = +y/down)."""
    return [(cx + r * math.cos(math.radians(a0_deg + (a1_deg - a0_deg) * i / n)),
             cy + r * math.sin(math.radians(a0_deg + (a1_deg - a0_deg) * i / n))) for i in range(n + 1)]


def ellipse_points(cx, cy, rx, ry, n, start_deg=0.0):
    return [(cx + rx * math.cos(math.radians(start_deg + 360.0 * i / n)),
             cy + ry * math.sin(math.radians(start_deg + 360.0 * i / n))) for i in range(n)]


def crescent(cx, cy, r, dx, dy):
    """Path of the part of circle (cx, cy, r) not covered by the same circle moved by (dx, dy): a shade
    on the far side from the light when (dx, dy) points toward the light."""
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    mx, my = cx + dx / 2, cy + dy / 2
    h = math.sqrt(max(r * r - (L / 2) ** 2, 0))
    nx, ny = -uy, ux
    p1 = (mx + h * nx, my + h * ny)
    p2 = (mx - h * nx, my - h * ny)
    q = (cx - r * ux, cy - r * uy)
    qb = (cx + dx - r * ux, cy + dy - r * uy)

    def sweep(c, a, b):
        cross = (a[0] - c[0]) * (b[1] - c[1]) - (a[1] - c[1]) * (b[0] - c[0])
        return 1 if cross > 0 else 0

    s1 = sweep((cx, cy), p1, q)
    s2 = sweep((cx + dx, cy + dy), p2, qb)
    return (f"M{f(p1[0])} {f(p1[1])} A{f(r)} {f(r)} 0 0 {s1} {f(p2[0])} {f(p2[1])} "
            f"A{f(r)} {f(r)} 0 0 {s2} {f(p1[0])} {f(p1[1])} Z")


def convex_hull(points):
    p = sorted(set((round(x, 3), round(y, 3)) for x, y in points))
    if len(p) <= 2:
        return p

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for q in p:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], q) <= 0:
            lower.pop()
        lower.append(q)
    for q in reversed(p):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], q) <= 0:
            upper.pop()
        upper.append(q)
    return lower[:-1] + upper[:-1]


def signed_area(points):
    a = 0.0
    for i in range(len(points)):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % len(points)]
        a += x0 * y1 - x1 * y0
    return a / 2


def is_convex_ccw(points):
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        cx, cy = points[(i + 2) % n]
        if (bx - ax) * (cy - by) - (by - ay) * (cx - bx) <= 0:
            return False
    return True


def reduce_hull(points, max_vertices):
    """Drops the hull vertex whose removal loses the least area until at most max_vertices remain.
    (Removing a vertex shrinks the polygon a little; callers pad the points first.)"""
    pts_ = list(points)
    while len(pts_) > max_vertices:
        best, best_loss = 0, None
        for i in range(len(pts_)):
            a, b, c = pts_[i - 1], pts_[i], pts_[(i + 1) % len(pts_)]
            loss = abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2
            if best_loss is None or loss < best_loss:
                best, best_loss = i, loss
        pts_.pop(best)
    return pts_


def grow_reduce(points, max_vertices):
    """Cuts a convex hull down to max_vertices corners while still holding it: each step drops one edge by
    extending its two neighbouring edges to their crossing, choosing the edge whose removal adds least area."""
    pts_ = list(points)
    if signed_area(pts_) < 0:
        pts_.reverse()
    while len(pts_) > max_vertices:
        best, best_add, best_pt = None, None, None
        n = len(pts_)
        for i in range(n):
            a, b, c, d = pts_[i - 1], pts_[i], pts_[(i + 1) % n], pts_[(i + 2) % n]
            # the line a-b extended past b, and d-c extended past c
            r = (b[0] - a[0], b[1] - a[1])
            q = (c[0] - d[0], c[1] - d[1])
            den = r[0] * q[1] - r[1] * q[0]
            if abs(den) < 1e-9:
                continue
            t = ((d[0] - a[0]) * q[1] - (d[1] - a[1]) * q[0]) / den
            if t < 1.0:
                continue
            x = (a[0] + r[0] * t, a[1] + r[1] * t)
            add = abs((c[0] - b[0]) * (x[1] - b[1]) - (c[1] - b[1]) * (x[0] - b[0])) / 2
            if best_add is None or add < best_add:
                best, best_add, best_pt = i, add, x
        if best is None:
            return reduce_hull(pts_, max_vertices)
        n = len(pts_)
        i = best
        j = (i + 1) % n
        pts_[i] = best_pt
        pts_.pop(j)
    return pts_


def collider_polygon(svg_points, ppu, max_vertices=8):
    """World-unit convex polygon (y up, counter-clockwise, at most max_vertices) around points given in
    picture pixels about the picture's centre (y down)."""
    hull = convex_hull(svg_points)
    hull = grow_reduce(hull, max_vertices)
    world = [(round(x / ppu, 3), round(-y / ppu, 3)) for x, y in hull]
    if signed_area(world) < 0:
        world.reverse()
    assert is_convex_ccw(world), world
    return world


def document(w, h, body, defs="", centred=True):
    """An SVG document of w x h pixels; with centred, the body is drawn about the picture's centre."""
    inner = f'<g transform="translate({f(w / 2)} {f(h / 2)})">\n{body}\n</g>' if centred else body
    d = f"<defs>\n{defs}\n</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="0 0 {f(w)} {f(h)}">\n{d}{inner}\n</svg>\n')


def linear(gid, x1, y1, x2, y2, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
            f'x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')


def radial(gid, cx, cy, r, stops, fx=None, fy=None):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, a in [(st + (None,))[:3] for st in stops])
    foc = f' fx="{f(fx)}" fy="{f(fy)}"' if fx is not None else ""
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{foc}>'
            f"{s}</radialGradient>")


def ring_sector(cx, cy, r_in, r_out, a0, a1):
    """Path of the part of a ring between angles a0 < a1 (degrees, screen angles); r_in may be 0."""
    o0 = (cx + r_out * math.cos(math.radians(a0)), cy + r_out * math.sin(math.radians(a0)))
    o1 = (cx + r_out * math.cos(math.radians(a1)), cy + r_out * math.sin(math.radians(a1)))
    large = 1 if a1 - a0 > 180 else 0
    d = f"M{f(o0[0])} {f(o0[1])} A{f(r_out)} {f(r_out)} 0 {large} 1 {f(o1[0])} {f(o1[1])} "
    if r_in <= 0:
        return d + f"L{f(cx)} {f(cy)} Z"
    i1 = (cx + r_in * math.cos(math.radians(a1)), cy + r_in * math.sin(math.radians(a1)))
    i0 = (cx + r_in * math.cos(math.radians(a0)), cy + r_in * math.sin(math.radians(a0)))
    return d + f"L{f(i1[0])} {f(i1[1])} A{f(r_in)} {f(r_in)} 0 {large} 0 {f(i0[0])} {f(i0[1])} Z"


def circle_intersections(c0, r0, c1, r1):
    """The two crossing points of two circles (or an empty list)."""
    dx, dy = c1[0] - c0[0], c1[1] - c0[1]
    d = math.hypot(dx, dy)
    if d < 1e-9 or d > r0 + r1 or d < abs(r0 - r1):
        return []
    a = (r0 * r0 - r1 * r1 + d * d) / (2 * d)
    h = math.sqrt(max(r0 * r0 - a * a, 0))
    mx, my = c0[0] + a * dx / d, c0[1] + a * dy / d
    return [(mx + h * -dy / d, my + h * dx / d), (mx - h * -dy / d, my - h * dx / d)]


def circumscribed(points, n=8, start_deg=22.5):
    """The n-gon with edge normals every 360/n degrees that just holds every point (corners of
    neighbouring supporting lines)."""
    normals = [math.radians(start_deg + 360.0 * i / n) for i in range(n)]
    supp = [max(x * math.cos(a) + y * math.sin(a) for x, y in points) for a in normals]
    out = []
    for i in range(n):
        a0, a1 = normals[i], normals[(i + 1) % n]
        d0, d1 = supp[i], supp[(i + 1) % n]
        det = math.cos(a0) * math.sin(a1) - math.sin(a0) * math.cos(a1)
        out.append(((d0 * math.sin(a1) - d1 * math.sin(a0)) / det, (math.cos(a0) * d1 - math.cos(a1) * d0) / det))
    return out
