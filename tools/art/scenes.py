"""The gameplay backdrop (a warm bar), the conveyor belt with its scrolling tread, and the alternative
background (a beach bar at sunset). Absolute picture coordinates, 100 picture pixels per world unit for the
backdrop and the belt."""
import math
import random

from svgkit import PLUM, document, f, linear, radial

OUT3 = f'stroke="{PLUM}" stroke-width="3" stroke-linejoin="round"'


def bottle(x, base, kind, colour, scale=1.0):
    """A softly drawn bottle standing on a shelf at (x, base): a soft halo, the body, a faint shine."""
    s = scale
    if kind == "wine":
        body = (f"M{f(x - 18 * s)} {f(base)} L{f(x - 18 * s)} {f(base - 70 * s)} Q{f(x - 18 * s)} {f(base - 92 * s)} {f(x - 6 * s)} {f(base - 100 * s)} "
                f"L{f(x - 6 * s)} {f(base - 128 * s)} L{f(x + 6 * s)} {f(base - 128 * s)} L{f(x + 6 * s)} {f(base - 100 * s)} "
                f"Q{f(x + 18 * s)} {f(base - 92 * s)} {f(x + 18 * s)} {f(base - 70 * s)} L{f(x + 18 * s)} {f(base)} Z")
        h = 128
    elif kind == "square":
        body = (f"M{f(x - 22 * s)} {f(base)} L{f(x - 22 * s)} {f(base - 74 * s)} Q{f(x - 22 * s)} {f(base - 82 * s)} {f(x - 8 * s)} {f(base - 84 * s)} "
                f"L{f(x - 8 * s)} {f(base - 100 * s)} L{f(x + 8 * s)} {f(base - 100 * s)} L{f(x + 8 * s)} {f(base - 84 * s)} "
                f"Q{f(x + 22 * s)} {f(base - 82 * s)} {f(x + 22 * s)} {f(base - 74 * s)} L{f(x + 22 * s)} {f(base)} Z")
        h = 100
    elif kind == "flask":
        body = (f"M{f(x - 8 * s)} {f(base - 84 * s)} L{f(x - 8 * s)} {f(base - 58 * s)} C{f(x - 34 * s)} {f(base - 50 * s)} {f(x - 34 * s)} {f(base)} {f(x)} {f(base)} "
                f"C{f(x + 34 * s)} {f(base)} {f(x + 34 * s)} {f(base - 50 * s)} {f(x + 8 * s)} {f(base - 58 * s)} L{f(x + 8 * s)} {f(base - 84 * s)} Z")
        h = 84
    else:  # tall
        body = (f"M{f(x - 13 * s)} {f(base)} L{f(x - 13 * s)} {f(base - 96 * s)} Q{f(x - 13 * s)} {f(base - 108 * s)} {f(x - 5 * s)} {f(base - 112 * s)} "
                f"L{f(x - 5 * s)} {f(base - 140 * s)} L{f(x + 5 * s)} {f(base - 140 * s)} L{f(x + 5 * s)} {f(base - 112 * s)} "
                f"Q{f(x + 13 * s)} {f(base - 108 * s)} {f(x + 13 * s)} {f(base - 96 * s)} L{f(x + 13 * s)} {f(base)} Z")
        h = 140
    out = [f'<ellipse cx="{f(x)}" cy="{f(base - h * s * 0.45)}" rx="{f(30 * s)}" ry="{f(h * s * 0.6)}" fill="{colour}" fill-opacity="0.08"/>',
           f'<ellipse cx="{f(x)}" cy="{f(base - h * s * 0.42)}" rx="{f(24 * s)}" ry="{f(h * s * 0.54)}" fill="{colour}" fill-opacity="0.1"/>',
           f'<path d="{body}" fill="{colour}" fill-opacity="0.62"/>',
           f'<rect x="{f(x - 12 * s)}" y="{f(base - 52 * s)}" width="{f(24 * s)}" height="{f(22 * s)}" rx="{f(3 * s)}" fill="#fff4e0" fill-opacity="0.45"/>',
           f'<rect x="{f(x - 10 * s)}" y="{f(base - h * s * 0.62)}" width="{f(5 * s)}" height="{f(h * s * 0.5)}" rx="{f(2.5 * s)}" fill="#ffffff" fill-opacity="0.3"/>']
    return "\n".join(out)


def shelf(y, x0, x1):
    return "\n".join([
        f'<rect x="{f(x0)}" y="{f(y + 18)}" width="{f(x1 - x0)}" height="16" fill="#4a1f3d" fill-opacity="0.12"/>',
        f'<rect x="{f(x0)}" y="{f(y)}" width="{f(x1 - x0)}" height="18" rx="4" fill="#b9753e" {OUT3}/>',
        f'<rect x="{f(x0 + 4)}" y="{f(y + 3)}" width="{f(x1 - x0 - 8)}" height="4" rx="2" fill="#e6a86a"/>',
        f'<path d="M{f(x0 + 40)} {f(y + 18)} L{f(x0 + 40)} {f(y + 44)} L{f(x0 + 62)} {f(y + 18)} Z" fill="#8a4f2a" {OUT3}/>',
        f'<path d="M{f(x1 - 40)} {f(y + 18)} L{f(x1 - 40)} {f(y + 44)} L{f(x1 - 62)} {f(y + 18)} Z" fill="#8a4f2a" {OUT3}/>',
    ])


def backdrop():
    W, H = 780, 1360
    top_surface, lip, front = 998, 1062, 1080  # the glass's foot is at 1030 (world y -3.0)
    defs = "\n".join([
        linear("wall", 0, 0, 0, 1000, [(0, "#f4b98f"), (0.6, "#f7c8a0"), (1, "#f2b28a")]),
        radial("glow", 390, 640, 470, [(0, "#fff6e6", 0.75), (0.6, "#fff0dc", 0.3), (1, "#fff0dc", 0)]),
        radial("lamp", 0, 0, 90, [(0, "#fff3c4", 0.8), (1, "#fff3c4", 0)]),
        linear("top", 0, top_surface, 0, lip, [(0, "#c98a52"), (1, "#e3a86c")]),
        linear("front", 0, front, 0, H, [(0, "#9b5a30"), (1, "#7a4222")]),
        linear("under", 0, front, 0, front + 40, [(0, "#3a1530", 0.45), (1, "#3a1530", 0)]),
        linear("tiles", 0, 780, 0, 1000, [(0, "#fbe3cc"), (1, "#f6d2b4")]),
        linear("brass", 0, 1290, 0, 1306, [(0, "#ffe08a"), (0.5, "#e0a53a"), (1, "#a8741e")]),
    ])
    b = [f'<rect x="0" y="0" width="{W}" height="1000" fill="url(#wall)"/>']
    # wallpaper: soft vertical bands and little diamonds, faint enough to stay calm behind the glass
    for x in range(0, W, 60):
        b.append(f'<rect x="{x + 15}" y="0" width="30" height="780" fill="#ffffff" fill-opacity="0.07"/>')
    for row, y in enumerate(range(40, 780, 70)):
        for x in range(0 if row % 2 else 30, W + 30, 60):
            b.append(f'<path d="M{x} {y - 7} L{x + 5} {y} L{x} {y + 7} L{x - 5} {y} Z" fill="#e58f6a" fill-opacity="0.18"/>')
    # the tiled backsplash behind the counter
    b.append(f'<rect x="0" y="780" width="{W}" height="220" fill="url(#tiles)"/>')
    b.append(f'<rect x="0" y="772" width="{W}" height="10" fill="#d98a5e" fill-opacity="0.6"/>')
    for r, y in enumerate(range(782, 1000, 44)):
        b.append(f'<rect x="0" y="{y}" width="{W}" height="2" fill="#c9865e" fill-opacity="0.25"/>')
        for x in range(-44 if r % 2 else 0, W, 88):
            b.append(f'<rect x="{x}" y="{y}" width="2" height="44" fill="#c9865e" fill-opacity="0.25"/>')
    # warm light on the wall behind the glass
    b.append(f'<rect x="0" y="0" width="{W}" height="1000" fill="url(#glow)"/>')
    # shelves with softly drawn bottles (the lower one just above the glass's rim, the upper one seen only
    # when the camera zooms out)
    rnd = random.Random(11)
    colours = ["#3f9e6e", "#c9643a", "#8e2e5c", "#3a6fb0", "#d9a21e", "#6b3f8e", "#2f8a8a", "#b8323f"]
    kinds = ["wine", "square", "tall", "flask"]
    for shelf_y, x0, x1, count in ((150, 40, 740, 9), (350, 30, 750, 9)):
        x = x0 + 48
        step = (x1 - x0 - 96) / (count - 1)
        for i in range(count):
            b.append(bottle(x + rnd.uniform(-8, 8), shelf_y, kinds[(i + shelf_y) % 4], colours[(i * 3 + shelf_y) % len(colours)],
                            rnd.uniform(0.8, 1.0)))
            x += step
        b.append(shelf(shelf_y, x0, x1))
    # two wall lamps beside the glass
    for lx in (140, 640):
        b.append(f'<g transform="translate({lx} 560)"><circle cx="0" cy="0" r="90" fill="url(#lamp)"/>'
                 f'<rect x="-6" y="-4" width="12" height="46" rx="4" fill="#8a4f2a" {OUT3}/>'
                 f'<path d="M-26 -6 Q-26 -40 0 -44 Q26 -40 26 -6 Z" fill="#ffd86b" {OUT3}/>'
                 f'<path d="M-16 -14 Q-16 -32 -2 -36" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="4" stroke-linecap="round"/></g>')
    # a potted plant at each side of the counter
    for px, flip in ((150, 1), (630, -1)):
        leaves = []
        for ang, L in ((-48, 62), (-22, 80), (4, 86), (28, 72), (52, 56)):
            a = math.radians(ang - 90)
            tx, ty = px + L * math.cos(a) * flip, top_surface - 40 + L * math.sin(a)
            leaves.append(f'<path d="M{px} {top_surface - 38} Q{f((px + tx) / 2 - 14)} {f((top_surface - 38 + ty) / 2)} {f(tx)} {f(ty)} '
                          f'Q{f((px + tx) / 2 + 14)} {f((top_surface - 38 + ty) / 2 + 8)} {px} {top_surface - 38} Z" fill="#4cae5a" {OUT3}/>')
        b += leaves
        b.append(f'<path d="M{px - 30} {top_surface - 44} L{px + 30} {top_surface - 44} L{px + 22} {top_surface + 6} L{px - 22} {top_surface + 6} Z" fill="#e06a4a" {OUT3}/>')
        b.append(f'<rect x="{px - 34}" y="{top_surface - 52}" width="68" height="12" rx="4" fill="#f08a64" {OUT3}/>')
    # the counter: its top (the glass stands at y 1030), the lip, the panelled front, a brass foot rail
    b.append(f'<rect x="0" y="{top_surface}" width="{W}" height="{lip - top_surface}" fill="url(#top)"/>')
    for y, op in ((1012, 0.12), (1024, 0.08), (1044, 0.1), (1054, 0.07)):
        b.append(f'<path d="M0 {y} Q200 {y - 3} 390 {y} T780 {y}" fill="none" stroke="#8a4f2a" stroke-opacity="{op}" stroke-width="2"/>')
    b.append(f'<rect x="0" y="{top_surface}" width="{W}" height="4" fill="#4a1f3d" fill-opacity="0.25"/>')
    b.append(f'<rect x="0" y="{lip}" width="{W}" height="{front - lip}" fill="#b06a38"/>')
    b.append(f'<rect x="0" y="{lip}" width="{W}" height="4" fill="#f2c08a"/>')
    b.append(f'<rect x="0" y="{front}" width="{W}" height="{H - front}" fill="url(#front)"/>')
    for x in range(30, W, 120):
        b.append(f'<rect x="{x}" y="{front + 36}" width="96" height="{H - front - 90}" rx="10" fill="#4a1f3d" fill-opacity="0.12" stroke="#f2c08a" stroke-opacity="0.25" stroke-width="3"/>')
    b.append(f'<rect x="0" y="{front}" width="{W}" height="40" fill="url(#under)"/>')
    b.append(f'<rect x="0" y="1290" width="{W}" height="16" rx="8" fill="url(#brass)" {OUT3}/>')
    b.append(f'<path d="M0 {lip} L{W} {lip} M0 {front} L{W} {front}" stroke="{PLUM}" stroke-width="3"/>')
    return document(W, H, "\n".join(b), defs, centred=False)


# --- the conveyor ----------------------------------------------------------------------------------------

BELT_DARK, BELT_SLAT, BELT_SHINE = "#3b3350", "#5d5478", "#8a80a8"


def tread_slats(x0, x1, y0, h, period=20, phase=0):
    """Slats across the belt's top run every `period` pixels: each a lighter bar with a thin shine."""
    out = []
    x = x0 + phase
    while x < x1:
        w = min(10, x1 - x)
        out.append(f'<rect x="{f(x)}" y="{f(y0 + 2)}" width="{f(w)}" height="{f(h - 4)}" rx="2" fill="{BELT_SLAT}"/>')
        out.append(f'<rect x="{f(x)}" y="{f(y0 + 2)}" width="{f(min(3, w))}" height="{f(h - 4)}" fill="{BELT_SHINE}"/>')
        x += period
    return out


def conveyor():
    W, H = 960, 50
    band_y, band_h = 8, 20  # the top run the toppings ride on: 0.2 units, its top 0.17 above the centre
    defs = "\n".join([
        radial("roller", 0, -4, 22, [(0, "#ffffff"), (0.6, "#c9d3de"), (1, "#7d8a99")]),
        linear("frame", 0, 28, 0, 48, [(0, "#ff8a5c"), (1, "#e0603a")]),
    ])
    b = [f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="21" fill="{BELT_DARK}" {OUT3}/>']
    b += tread_slats(30, W - 30, band_y, band_h, 20, 5)
    b.append(f'<rect x="26" y="{band_y}" width="{W - 52}" height="3" fill="#ffffff" fill-opacity="0.18"/>')
    # the belt's front frame below the top run, with bolts
    b.append(f'<rect x="22" y="29" width="{W - 44}" height="17" rx="6" fill="url(#frame)" {OUT3}/>')
    b.append(f'<rect x="28" y="32" width="{W - 56}" height="4" rx="2" fill="#ffd0b8" fill-opacity="0.7"/>')
    for x in range(70, W - 40, 90):
        b.append(f'<circle cx="{x}" cy="39" r="3" fill="#b84a2a"/><circle cx="{x - 1}" cy="38" r="1.2" fill="#ffe0d0"/>')
    # the rollers at the ends
    for cx in (25, W - 25):
        b.append(f'<g transform="translate({cx} 25)"><circle cx="0" cy="0" r="19" fill="url(#roller)" {OUT3}/>'
                 f'<circle cx="0" cy="0" r="7" fill="#6b7786" {OUT3}/>'
                 f'<path d="M-4 -4 L4 4 M4 -4 L-4 4" stroke="#dfe6ee" stroke-width="2"/>'
                 f'<path d="M-12 -8 A14 14 0 0 1 -2 -14" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/></g>')
    return document(W, H, "\n".join(b), defs, centred=False)


def conveyor_tread():
    # a seamless piece of the belt's top run: three 20-pixel slat periods, the same colours as the belt
    W, H = 60, 20
    b = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="{BELT_DARK}"/>']
    b += tread_slats(0, W, 0, H, 20, 5)
    b.append(f'<rect x="0" y="0" width="{W}" height="3" fill="#ffffff" fill-opacity="0.18"/>')
    return document(W, H, "\n".join(b), "", centred=False)


# --- the alternative background: a beach bar at sunset ---------------------------------------------------

def palm(x, base, lean, height, flip=1):
    top_x, top_y = x + lean, base - height
    c1x = x + lean * 0.2
    trunk = (f"M{f(x - 16)} {f(base)} Q{f(c1x - 10)} {f(base - height * 0.55)} {f(top_x - 6)} {f(top_y)} "
             f"L{f(top_x + 8)} {f(top_y + 4)} Q{f(c1x + 14)} {f(base - height * 0.5)} {f(x + 18)} {f(base)} Z")
    out = [f'<path d="{trunk}" fill="#3a1f4a" fill-opacity="0.85"/>']
    for ang, L in ((-170, 190), (-140, 210), (-105, 170), (-70, 200), (-35, 210), (-8, 180), (20, 150), (-200, 150)):
        a = math.radians(ang)
        tx, ty = top_x + L * math.cos(a) * flip, top_y + L * math.sin(a) * 0.7 + L * 0.25
        mx, my = (top_x + tx) / 2, (top_y + ty) / 2 - 40
        out.append(f'<path d="M{f(top_x)} {f(top_y)} Q{f(mx)} {f(my - 18)} {f(tx)} {f(ty)} Q{f(mx)} {f(my + 22)} {f(top_x)} {f(top_y + 8)} Z" '
                   f'fill="#3a1f4a" fill-opacity="0.85"/>')
    return "\n".join(out)


def background_alt():
    W, H = 1080, 1920
    horizon = 1130
    counter_top, counter_lip = 1500, 1572  # the glass's foot (world y -3) is at 1536 on a 10-unit-high screen
    defs = "\n".join([
        linear("sky", 0, 0, 0, horizon, [(0, "#4b2f7f"), (0.35, "#a04c8c"), (0.7, "#ff7a7a"), (1, "#ffc07a")]),
        radial("sun", 840, 1040, 170, [(0, "#fff6b0"), (0.6, "#ffd35c"), (1, "#ff9a3c")]),
        radial("sunglow", 840, 1060, 520, [(0, "#ffe3a0", 0.65), (1, "#ffb07a", 0)]),
        linear("sea", 0, horizon, 0, counter_top, [(0, "#ff9a7a"), (0.25, "#c0608a"), (1, "#3f3a7a")]),
        linear("bamboo_top", 0, counter_top, 0, counter_lip, [(0, "#e8c27a"), (1, "#f6d89a")]),
        linear("bamboo", 0, 0, 60, 0, [(0, "#c48a3a"), (0.35, "#f0c878"), (1, "#a8702a")]),
        linear("thatch", 0, 0, 0, 170, [(0, "#c8903e"), (1, "#e8b860")]),
    ])
    b = [f'<rect x="0" y="0" width="{W}" height="{horizon}" fill="url(#sky)"/>',
         f'<rect x="0" y="{horizon - 520}" width="{W}" height="1040" fill="url(#sunglow)"/>']
    # clouds: long soft streaks
    for cx, cy, rx, ry, op in ((220, 520, 200, 22, 0.35), (760, 430, 240, 18, 0.3), (420, 760, 260, 16, 0.28),
                               (880, 820, 160, 14, 0.3), (140, 900, 150, 12, 0.25)):
        b.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffd6e0" fill-opacity="{op}"/>')
        b.append(f'<ellipse cx="{cx + rx * 0.25}" cy="{cy - ry * 0.6}" rx="{rx * 0.5}" ry="{ry * 0.8}" fill="#ffe4ea" fill-opacity="{op}"/>')
    # the setting sun, off to the right of the glass, half under the sea
    b.append(f'<path d="M670 {horizon} A170 170 0 0 1 1010 {horizon} Z" fill="url(#sun)"/>')
    for i, y in enumerate(range(horizon - 60, horizon, 18)):
        half = math.sqrt(170 ** 2 - (horizon - y - 2) ** 2) - 2
        b.append(f'<rect x="{f(840 - half)}" y="{y}" width="{f(2 * half)}" height="{4 + i}" fill="#ff9a6a" fill-opacity="0.55"/>')
    b.append(f'<rect x="0" y="{horizon}" width="{W}" height="{counter_top - horizon}" fill="url(#sea)"/>')
    # glints on the sea under the sun, and a few soft wave lines
    rnd = random.Random(5)
    for k in range(18):
        y = horizon + 12 + k * 20
        w = 220 - k * 8
        b.append(f'<rect x="{f(840 - w / 2 + rnd.uniform(-20, 20))}" y="{y}" width="{f(w)}" height="5" rx="2.5" fill="#ffe3a0" fill-opacity="{f(0.6 - k * 0.03)}"/>')
    for k in range(6):
        y = horizon + 60 + k * 55
        b.append(f'<path d="M0 {y} Q135 {y - 8} 270 {y} T540 {y} T810 {y} T1080 {y}" fill="none" stroke="#ffffff" stroke-opacity="0.1" stroke-width="3"/>')
    # palms at both edges
    b.append(palm(40, counter_top, 60, 720, 1))
    b.append(palm(1050, counter_top, -70, 640, -1))
    # string lights across the top, below the thatched roof
    for sag_y, phase in ((230, 0), (300, 1)):
        pts = [(x, 150 + sag_y * (1 - ((x - 540) / 540) ** 2) * 0.5 + 40) for x in range(-20, 1101, 20)]
        d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
        b.append(f'<path d="{d}" fill="none" stroke="#3a1f4a" stroke-width="3"/>')
        bulbs = ["#ffd35c", "#ff6f91", "#5ce1e6", "#a0f07a", "#ffa94d"]
        for i, (x, y) in enumerate(pts[2::4]):
            c = bulbs[(i + phase) % len(bulbs)]
            b.append(f'<circle cx="{f(x)}" cy="{f(y + 12)}" r="22" fill="{c}" fill-opacity="0.25"/>')
            b.append(f'<ellipse cx="{f(x)}" cy="{f(y + 12)}" rx="8" ry="11" fill="{c}" {OUT3}/>')
            b.append(f'<rect x="{f(x - 4)}" y="{f(y - 2)}" width="8" height="5" fill="#3a1f4a"/>')
    # the thatched roof's edge
    b.append(f'<rect x="0" y="0" width="{W}" height="120" fill="url(#thatch)"/>')
    fringe = "M0 110 " + " ".join(f"L{x + 18} {150 + (x * 7) % 23} L{x + 36} 112" for x in range(0, W, 36)) + f" L{W} 0 L0 0 Z"
    b.append(f'<path d="{fringe}" fill="#d9a24e" {OUT3}/>')
    for x in range(10, W, 26):
        b.append(f'<path d="M{x} 20 L{x + 8} 112" stroke="#a8702a" stroke-opacity="0.45" stroke-width="3"/>')
    # the bamboo bar counter: its top (the glass stands at 1536) and its front of bamboo poles
    b.append(f'<rect x="0" y="{counter_top}" width="{W}" height="{counter_lip - counter_top}" fill="url(#bamboo_top)"/>')
    b.append(f'<rect x="0" y="{counter_top}" width="{W}" height="6" fill="#4a1f3d" fill-opacity="0.25"/>')
    for y, op in ((1520, 0.14), (1548, 0.1)):
        b.append(f'<rect x="0" y="{y}" width="{W}" height="3" fill="#a8702a" fill-opacity="{op}"/>')
    b.append(f'<rect x="0" y="{counter_lip}" width="{W}" height="24" fill="#c48a3a" {OUT3}/>')
    for x in range(0, W, 60):
        b.append(f'<g transform="translate({x} {counter_lip + 24})"><rect x="2" y="0" width="56" height="{H - counter_lip - 24}" fill="url(#bamboo)" {OUT3}/>'
                 + "".join(f'<rect x="2" y="{y}" width="56" height="6" rx="3" fill="#8a5a1e" fill-opacity="0.6"/>' for y in range(70 + (x % 120) // 2, H - counter_lip, 120))
                 + '</g>')
    b.append(f'<rect x="0" y="{counter_lip + 24}" width="{W}" height="40" fill="#3a1530" fill-opacity="0.25"/>')
    return document(W, H, "\n".join(b), defs, centred=False)


def all_scenes():
    return {
        "assets/sprites/gameplay/backdrop.svg": backdrop(),
        "assets/sprites/gameplay/conveyor.svg": conveyor(),
        "assets/sprites/gameplay/conveyor_tread.svg": conveyor_tread(),
        "assets/sprites/gameplay/background_alt.svg": background_alt(),
    }
