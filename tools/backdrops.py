#!/usr/bin/env python3
"""Draws the level backdrops of the nine circles: three parallax planes per circle.

    tools/backdrops.py [assets-folder]

Writes assets/sprites/backdrop/<circle>_far.svg (the main plane, opaque),
<circle>_middle.svg (the second plane: walls and props down both sides, the middle left clear
for play), <circle>_near_<n>.svg (the frames of the animated first plan) and vignette.svg, and
the first plan's animations as assets/data/Backdrop<Circle>Near.json.

Every tile repeats vertically: whatever crosses the top edge is drawn again across the bottom
one, wall outlines are sums of whole sine periods and gradients run back to where they began,
so the parallax planes jump by a tile without a seam. Drawings are seeded per circle, so a run
of this tool gives the same files every time; retune a circle in CIRCLES and run it again.
"""

import json
import math
import os
import random
import sys

W, H = 1080, 1800  # far and middle tiles: 10.8 x 18 world units (the view is 16 high)
NW, NH = 1080, 1800  # first-plan frames, authored at the size they are shown
FRAMES = 4
NEAR_DIM = 0.6  # the first plan is held down so the play stands in front of it

CIRCLES = [
    # name, background, mid, light, accent, far motif, middle motif, near motif
    ("First", "#2B3440", "#6F7D8C", "#C9D3DD", "#8FB3FF", "arches", "columns", "mist"),
    ("Second", "#2A0F2E", "#7A2A6E", "#E08AC8", "#FF5FA2", "storm", "ribbons", "gusts"),
    ("Third", "#1E2416", "#5A6B2E", "#B8C46A", "#E2F06B", "clouds", "mud", "rain"),
    ("Fourth", "#2B1E0A", "#8A6A1F", "#F2CC5B", "#FFE27A", "chains", "weights", "glints"),
    ("Fifth", "#1A0B0B", "#7A1F1F", "#E0573A", "#2FA39A", "deadtrees", "roots", "bubbles"),
    ("Sixth", "#1F0E05", "#9A3A0B", "#FF8A2A", "#FFD15C", "tombs", "niches", "embers"),
    ("Seventh", "#240509", "#8E1020", "#D9A066", "#FF3B3B", "thorntrees", "thorns", "ash"),
    ("Eighth", "#14161C", "#3D4A3A", "#C7C25A", "#9BFF6B", "ditches", "vents", "fumes"),
    ("Ninth", "#06121F", "#1F4E6E", "#BEEBFF", "#7FE3FF", "shards", "icicles", "snow"),
]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


class Svg:
    def __init__(self, width, height, comment):
        self.w, self.h = width, height
        self.defs = []
        self.body = []
        self.comment = comment

    def add(self, element):
        self.body.append(element)

    def wrapped(self, y, reach, draw):
        """Draws `draw(dy)` at its place and again a tile higher or lower where it crosses an edge."""
        draw(0)
        if y - reach < 0:
            draw(self.h)
        if y + reach > self.h:
            draw(-self.h)

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">'
               % (self.w, self.h, self.w, self.h),
               "  <!-- %s -->" % self.comment]
        if self.defs:
            out.append("  <defs>")
            out += ["    " + d for d in self.defs]
            out.append("  </defs>")
        out += ["  " + b for b in self.body]
        out.append("</svg>")
        return "\n".join(out) + "\n"


def wall_path(side, base, amplitude, rng, width, height, step=30):
    """A wall down one side whose inner edge wobbles with whole sine periods, so it tiles."""
    terms = [(k, rng.uniform(0.3, 1.0) * amplitude / k ** 0.7, rng.uniform(0, 2 * math.pi))
             for k in (1, 2, 3, 5, 8)]
    points = []
    for i in range(0, height + step, step):
        y = min(i, height)
        x = base + sum(a * math.sin(2 * math.pi * k * y / height + p) for k, a, p in terms)
        points.append((x if side < 0 else width - x, y))
    edge = width if side > 0 else 0
    d = "M%s %s " % (f(edge), f(-2)) + " ".join("L%s %s" % (f(x), f(y)) for x, y in points)
    d += " L%s %s Z" % (f(edge), f(height + 2))
    return d, points


def glow_at(svg, x, y, r, colour, opacity, gid):
    """A soft round glow, with a gradient of its own centred on it (user-space gradients)."""
    svg.defs.append(
        '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">'
        '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
        '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
        % (gid, f(x), f(y), f(r), f(x), f(y), colour, f(opacity), colour))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (f(x), f(y), f(r), gid))


# ---------------------------------------------------------------- the far (main) plane

def far_plane(c):
    name, bg, mid, light, accent, motif = c[:6]
    rng = random.Random("far-" + name)
    svg = Svg(W, H, "%s circle, far plane: %s in the distance; tiles vertically." % (name, motif))
    lift = mix(bg, mid, 0.16)
    svg.defs.append(
        '<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
        '<stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></linearGradient>' % (H, bg, lift, bg))
    svg.add('<rect x="0" y="0" width="%d" height="%d" fill="url(#sky)"/>' % (W, H))
    far = mix(bg, mid, 0.32)
    farther = mix(bg, mid, 0.2)
    rim = mix(bg, light, 0.22)
    glow_n = [0]

    def glow(x, y, r, colour, opacity):
        glow_n[0] += 1
        for dy in (0, H, -H):
            if (dy == 0) or (dy == H and y - r < 0) or (dy == -H and y + r > H):
                glow_at(svg, x, y + dy, r, colour, opacity, "g%d_%d" % (glow_n[0], dy))

    # A haze of the circle's light far away, under everything.
    for _ in range(5):
        glow(rng.uniform(100, W - 100), rng.uniform(0, H), rng.uniform(260, 420), light, 0.07)

    if motif == "arches":
        for layer, colour in ((0, farther), (1, far)):
            for i in range(4):
                x = rng.uniform(-40, W - 120)
                y = i * H / 4 + rng.uniform(0, H / 6) + layer * 200
                w = rng.uniform(150, 260) * (0.8 + 0.3 * layer)
                h = w * rng.uniform(1.4, 2.2)
                y %= H

                def arch(dy, x=x, y=y, w=w, h=h, colour=colour):
                    t = w * 0.22
                    svg.add('<path d="M%s %s V%s A%s %s 0 0 1 %s %s V%s H%s V%s A%s %s 0 0 0 %s %s V%s Z" '
                            'fill="%s" stroke="%s" stroke-width="3"/>'
                            % (f(x), f(y + h + dy), f(y + w / 2 + dy), f(w / 2), f(w / 2), f(x + w),
                               f(y + w / 2 + dy), f(y + h + dy), f(x + w - t), f(y + w / 2 + dy),
                               f(w / 2 - t), f(w / 2 - t), f(x + t), f(y + w / 2 + dy),
                               f(y + h + dy), colour, rim))
                svg.wrapped(y + h / 2, h / 2 + 10, arch)
    elif motif == "storm":
        for i in range(7):
            y = i * H / 7 + rng.uniform(-40, 40)
            amp = rng.uniform(60, 140)
            width = rng.uniform(30, 70)
            colour = far if i % 2 else farther

            def band(dy, y=y, amp=amp, width=width, colour=colour):
                svg.add('<path d="M-40 %s C200 %s 420 %s 620 %s S980 %s 1120 %s" fill="none" '
                        'stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.9"/>'
                        % (f(y + dy), f(y - amp + dy), f(y + amp + dy), f(y + dy), f(y - amp + dy),
                           f(y + dy), colour, f(width)))
            svg.wrapped(y, amp + width, band)
        for _ in range(6):
            x, y, r = rng.uniform(80, W - 80), rng.uniform(0, H), rng.uniform(60, 120)

            def spiral(dy, x=x, y=y, r=r):
                pts = []
                for k in range(60):
                    a = k * 0.22
                    rr = r * (1 - k / 66)
                    pts.append((x + rr * math.cos(a), y + dy + rr * math.sin(a)))
                svg.add('<path d="M%s" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round" '
                        'opacity="0.8"/>' % (" L".join("%s %s" % (f(a), f(b)) for a, b in pts), rim))
            svg.wrapped(y, r + 10, spiral)
    elif motif == "clouds":
        for i in range(9):
            x, y = rng.uniform(-60, W + 60), rng.uniform(0, H)
            colour = far if i % 2 else farther

            def cloud(dy, x=x, y=y, colour=colour):
                parts = []
                for k in range(5):
                    parts.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>'
                                 % (f(x + (k - 2) * 70), f(y + dy - 20 * math.sin(k * 1.3)),
                                    f(110 - abs(k - 2) * 18), f(60 - abs(k - 2) * 8)))
                svg.add('<g fill="%s" stroke="%s" stroke-width="3">%s</g>' % (colour, rim, "".join(parts)))
            svg.wrapped(y, 100, cloud)
        for _ in range(70):
            x, y = rng.uniform(0, W), rng.uniform(0, H)

            def streak(dy, x=x, y=y):
                svg.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="3" '
                        'stroke-linecap="round" opacity="0.35"/>'
                        % (f(x), f(y + dy), f(x - 24), f(y + 90 + dy), rim))
            svg.wrapped(y + 45, 50, streak)
    elif motif == "chains":
        for i in range(4):
            x = 120 + i * 260 + rng.uniform(-50, 50)
            link = rng.uniform(44, 62)
            colour = far if i % 2 else farther
            step = H / round(H / (link * 1.6))
            links = []
            for k in range(int(round(H / step))):
                y = k * step
                if k % 2:
                    links.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>'
                                 % (f(x), f(y), f(link * 0.28), f(link * 0.62)))
                else:
                    links.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" stroke-width="%s"/>'
                                 % (f(x), f(y), f(link * 0.5), f(link * 0.62), f(link * 0.22)))
            links.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" stroke-width="%s"/>'
                         % (f(x), f(H), f(link * 0.5), f(link * 0.62), f(link * 0.22)))
            svg.add('<g fill="none" stroke="%s" stroke-width="%s">%s</g>'
                    % (colour, f(link * 0.18), "".join(links)))
        for _ in range(5):
            x, y, r = rng.uniform(60, W - 60), rng.uniform(0, H), rng.uniform(70, 130)

            def boulder(dy, x=x, y=y, r=r):
                pts = []
                for k in range(9):
                    a = k * 2 * math.pi / 9
                    rr = r * (0.8 + 0.2 * math.sin(k * 2.7))
                    pts.append((x + rr * math.cos(a), y + dy + rr * math.sin(a)))
                svg.add('<path d="M%s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                        % (" L".join("%s %s" % (f(a), f(b)) for a, b in pts), far, rim))
                svg.add('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="6" '
                        'stroke-linecap="round" opacity="0.6"/>'
                        % (f(x - r * 0.5), f(y - r * 0.35 + dy), f(x), f(y - r * 0.7 + dy),
                           f(x + r * 0.45), f(y - r * 0.4 + dy), mix(bg, accent, 0.35)))
            svg.wrapped(y, r + 10, boulder)
    elif motif in ("deadtrees", "thorntrees"):
        thorny = motif == "thorntrees"
        for i in range(6):
            x = rng.uniform(40, W - 40)
            y = rng.uniform(0, H)
            h = rng.uniform(260, 420)
            colour = far if i % 2 else farther

            def tree(dy, x=x, y=y, h=h, colour=colour, seed=i):
                r2 = random.Random("%s-tree-%d" % (name, seed))
                lines = []

                def branch(x0, y0, length, angle, width, depth):
                    x1 = x0 + length * math.cos(angle)
                    y1 = y0 - length * math.sin(angle)
                    lines.append('<path d="M%s %s L%s %s" stroke-width="%s"/>'
                                 % (f(x0), f(y0), f(x1), f(y1), f(width)))
                    if thorny:
                        for t in (0.35, 0.7):
                            tx, ty = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                            side = 1 if r2.random() < 0.5 else -1
                            lines.append('<path d="M%s %s L%s %s" stroke-width="%s"/>'
                                         % (f(tx), f(ty), f(tx + side * 18), f(ty - 16), f(max(width * 0.4, 2))))
                    if depth:
                        for turn in (-0.55, 0.5):
                            branch(x1, y1, length * r2.uniform(0.55, 0.75), angle + turn + r2.uniform(-0.2, 0.2),
                                   width * 0.62, depth - 1)
                branch(x, y + h / 2 + dy, h * 0.45, math.pi / 2 + rng.uniform(-0.1, 0.1), 22, 3)
                svg.add('<g stroke="%s" stroke-linecap="round" fill="none">%s</g>' % (colour, "".join(lines)))
            svg.wrapped(y, h / 2 + 30, tree)
        if motif == "deadtrees":
            for _ in range(9):
                x, y = rng.uniform(0, W), rng.uniform(0, H)

                def ripple(dy, x=x, y=y):
                    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="18" fill="none" stroke="%s" '
                            'stroke-width="4" opacity="0.5"/>' % (f(x), f(y + dy), f(rng.uniform(80, 160)),
                                                                   mix(bg, accent, 0.4)))
                svg.wrapped(y, 20, ripple)
        else:
            pts = [(W / 2 + 200 * math.sin(2 * math.pi * y / H), y) for y in range(0, H + 1, 50)]
            left = " L".join("%s %s" % (f(x - 70), f(y)) for x, y in pts)
            right = " L".join("%s %s" % (f(x + 70), f(y)) for x, y in reversed(pts))
            svg.add('<path d="M%s L%s Z" fill="%s" opacity="0.45"/>' % (left, right, mid))
    elif motif == "tombs":
        for i in range(8):
            x = rng.uniform(20, W - 200)
            y = rng.uniform(0, H)
            w, h = rng.uniform(120, 200), rng.uniform(160, 260)
            colour = far if i % 2 else farther

            def tomb(dy, x=x, y=y, w=w, h=h, colour=colour):
                top = y - h / 2 + dy
                svg.add('<path d="M%s %s V%s Q%s %s %s %s V%s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                        % (f(x), f(top + h), f(top + w * 0.4), f(x + w / 2), f(top - w * 0.25), f(x + w),
                           f(top + w * 0.4), f(top + h), colour, rim))
                svg.add('<path d="M%s %s L%s %s L%s %s L%s %s" fill="none" stroke="%s" stroke-width="5" '
                        'stroke-linecap="round" opacity="0.85"/>'
                        % (f(x + w * 0.45), f(top + w * 0.3), f(x + w * 0.55), f(top + h * 0.45),
                           f(x + w * 0.42), f(top + h * 0.62), f(x + w * 0.52), f(top + h * 0.85),
                           mix(mid, accent, 0.5)))
            svg.wrapped(y, h / 2 + w * 0.3, tomb)
            glow(x + w / 2, y + h * 0.35, w * 0.9, accent, 0.12)
    elif motif == "ditches":
        rows = 6
        for i in range(rows):
            y = i * H / rows
            colour = far if i % 2 else farther
            svg.add('<path d="M0 %s Q%s %s %d %s V%s H0 Z" fill="%s" stroke="%s" stroke-width="3"/>'
                    % (f(y + 60), f(W / 2), f(y + 20 + 40 * (i % 3)), W, f(y + 60), f(y + 140), colour, rim))
            for k in range(3):
                ax = 120 + k * 330 + (i % 2) * 120
                svg.add('<path d="M%s %s A60 60 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="8"/>'
                        % (f(ax), f(y + 140), f(ax + 120), f(y + 140), mix(bg, mid, 0.42)))
            glow(rng.uniform(100, W - 100), y + 150, 130, accent, 0.1)
    elif motif == "shards":
        for i in range(14):
            x = rng.uniform(0, W)
            y = rng.uniform(0, H)
            h = rng.uniform(180, 420)
            w = h * rng.uniform(0.18, 0.3)
            colour = far if i % 2 else farther

            def shard(dy, x=x, y=y, h=h, w=w, colour=colour):
                top, bottom = y - h / 2 + dy, y + h / 2 + dy
                svg.add('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                        % (f(x), f(top), f(x + w / 2), f(y + dy), f(x + w * 0.1), f(bottom), f(x - w / 2),
                           f(y + h * 0.1 + dy), colour, rim))
                svg.add('<path d="M%s %s L%s %s" stroke="%s" stroke-width="4" opacity="0.6"/>'
                        % (f(x), f(top + 10), f(x + w * 0.05), f(bottom - 20), mix(bg, light, 0.35)))
            svg.wrapped(y, h / 2 + 5, shard)

    # The far walls of the shaft the climb goes up, darker than the motifs and framing them.
    for side in (-1, 1):
        d, points = wall_path(side, 190, 80, rng, W, H)
        svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (d, mix(bg, mid, 0.24), rim))
        for _ in range(6):
            y = rng.uniform(0, H)
            x = points[min(int(y / 30), len(points) - 1)][0]

            def ledge(dy, x=x, y=y, side=side):
                w = rng.uniform(60, 140)
                x0 = x - (w if side > 0 else 0)
                svg.add('<path d="M%s %s H%s L%s %s H%s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                        % (f(x0), f(y + dy), f(x0 + w), f(x0 + w - side * 12), f(y + 26 + dy),
                           f(x0 + side * 12), far, rim))
            svg.wrapped(y, 40, ledge)

    # Drifting mist bands over the silhouettes, the same light as the haze.
    for _ in range(4):
        glow(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(180, 300), light, 0.05)
    return svg


# ---------------------------------------------------------------- the middle (second) plane

def middle_plane(c):
    name, bg, mid, light, accent, _, motif = c[:7]
    rng = random.Random("middle-" + name)
    svg = Svg(W, H, "%s circle, middle plane: %s down both sides; tiles vertically." % (name, motif))
    # Nearer than the far plane, so darker, with a lit rim that catches the circle's light.
    body = mix(bg, "#000000", 0.2)
    shade = mix(bg, "#000000", 0.5)
    edge = mix(bg, "#000000", 0.65)
    top = mix(mid, light, 0.3)
    svg.defs.append('<linearGradient id="wallL" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="260" y2="0">'
                    '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                    % (shade, body))
    svg.defs.append('<linearGradient id="wallR" gradientUnits="userSpaceOnUse" x1="%d" y1="0" x2="%d" y2="0">'
                    '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                    % (W, W - 260, shade, body))
    walls = {}
    for side, gid in ((-1, "wallL"), (1, "wallR")):
        d, points = wall_path(side, 120, 70, rng, W, H)
        walls[side] = points
        svg.add('<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="3"/>' % (d, gid, edge))
        rim_d = "M" + " L".join("%s %s" % (f(x - side * 4), f(y)) for x, y in points)
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="4" opacity="0.55"/>' % (rim_d, top))

    def edge_x(side, y):
        pts = walls[side]
        i = min(int(y / 30), len(pts) - 1)
        return pts[i][0]

    items = rng.randint(8, 11)
    for i in range(items):
        side = rng.choice((-1, 1)) if i > 1 else (-1, 1)[i]
        y = (i + rng.uniform(0.05, 0.95)) * H / items
        x = edge_x(side, y)

        def prop(dy, side=side, x=x, y=y, i=i):
            yy = y + dy
            s = side
            if motif == "columns":
                w = 70
                bx = x - (w if s > 0 else 0) + s * 10
                svg.add('<path d="M%s %s H%s V%s L%s %s L%s %s L%s %s V%s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                        % (f(bx), f(yy + 160), f(bx + w), f(yy - 60), f(bx + w * 0.7), f(yy - 90),
                           f(bx + w * 0.45), f(yy - 62), f(bx + w * 0.2), f(yy - 100), f(yy - 60), body, edge))
                # A plinth that slopes down to its ends, in the wall's own shade: a flat bright
                # top would read as a platform.
                svg.add('<path d="M%s %s Q%s %s %s %s L%s %s H%s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                        % (f(bx - 14), f(yy + 162), f(bx + w / 2), f(yy + 126), f(bx + w + 14),
                           f(yy + 162), f(bx + w + 14), f(yy + 166), f(bx - 14), shade, edge))
                for k in range(3):
                    svg.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="4"/>'
                            % (f(bx + 16 + k * 18), f(yy - 40), f(bx + 16 + k * 18), f(yy + 130), shade))
            elif motif == "ribbons":
                d = "M%s %s C%s %s %s %s %s %s" % (f(x), f(yy), f(x - s * 140), f(yy - 80), f(x - s * 200),
                                                  f(yy + 90), f(x - s * 300), f(yy + 20))
                svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round"/>' % (d, edge))
                svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % (d, body))
                svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
                        % (d, accent))
            elif motif == "mud":
                for k in range(3):
                    dx = x - s * (10 + k * 22)
                    ln = 60 + 40 * ((i + k) % 3)
                    svg.add('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                            % (f(dx - 14), f(yy), f(dx - 10), f(yy + ln * 0.7), f(dx), f(yy + ln), f(dx + 10),
                               f(yy + ln * 0.7), f(dx + 14), f(yy), body, edge))
                    svg.add('<circle cx="%s" cy="%s" r="7" fill="%s" stroke="%s" stroke-width="2"/>'
                            % (f(dx), f(yy + ln + 26), body, edge))
            elif motif == "weights":
                px = x - s * 110
                svg.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="14"/>'
                        % (f(x), f(yy - 120), f(px), f(yy - 120), edge))
                svg.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="6" stroke-dasharray="14 8"/>'
                        % (f(px), f(yy - 120), f(px), f(yy - 14), mix(body, top, 0.35)))
                # A bell-shaped weight rounded over the top, no lit edge: a flat bright top would
                # read as a platform.
                svg.add('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                        % (f(px - 60), f(yy + 90), f(px - 50), f(yy - 20), f(px), f(yy - 16),
                           f(px + 50), f(yy - 20), f(px + 60), f(yy + 90), body, edge))
                svg.add('<circle cx="%s" cy="%s" r="10" fill="none" stroke="%s" stroke-width="5"/>'
                        % (f(px), f(yy - 22), edge))
            elif motif == "roots":
                for k in range(3):
                    d = "M%s %s Q%s %s %s %s" % (f(x), f(yy + k * 30), f(x - s * (90 + 30 * k)), f(yy - 40 + k * 50),
                                                f(x - s * (160 + 20 * k)), f(yy + 60 + k * 20))
                    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round"/>'
                            % (d, edge, 20 - k * 4))
                    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round"/>'
                            % (d, body, 14 - k * 4))
                for k in range(4):
                    rx = x - s * (30 + 30 * k)
                    svg.add('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="5"/>'
                            % (f(rx), f(yy + 150), f(rx - s * 10), f(yy + 80), f(rx + s * 8), f(yy + 30), top))
            elif motif == "niches":
                w = 100
                nx = x - (w if s > 0 else 0) + s * -30
                svg.add('<path d="M%s %s V%s Q%s %s %s %s V%s Z" fill="%s" stroke="%s" stroke-width="4"/>'
                        % (f(nx), f(yy + 120), f(yy - 30), f(nx + w / 2), f(yy - 110), f(nx + w), f(yy - 30),
                           f(yy + 120), shade, edge))
                fx = nx + w / 2
                svg.add('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s"/>'
                        % (f(fx - 26), f(yy + 110), f(fx - 30), f(yy + 40), f(fx), f(yy + 10), f(fx + 30),
                           f(yy + 40), f(fx + 26), f(yy + 110), mix(shade, mid, 0.6)))
                svg.add('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s"/>'
                        % (f(fx - 14), f(yy + 110), f(fx - 16), f(yy + 60), f(fx), f(yy + 38), f(fx + 16),
                           f(yy + 60), f(fx + 14), f(yy + 110), mix(shade, accent, 0.55)))
                # The sill slopes away from the flame, and the flame burns low: the slabs of the
                # play are the warm, flat-topped things here.
                svg.add('<path d="M%s %s Q%s %s %s %s V%s H%s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                        % (f(nx - 10), f(yy + 126), f(nx + w / 2), f(yy + 104), f(nx + w + 10),
                           f(yy + 126), f(yy + 130), f(nx - 10), body, edge))
            elif motif == "thorns":
                d = "M%s %s Q%s %s %s %s" % (f(x), f(yy), f(x - s * 150), f(yy - 60), f(x - s * 280), f(yy + 30))
                svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % (d, edge))
                svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="11" stroke-linecap="round"/>' % (d, body))
                for k in range(1, 6):
                    t = k / 6
                    bx = (1 - t) ** 2 * x + 2 * (1 - t) * t * (x - s * 150) + t ** 2 * (x - s * 280)
                    by = (1 - t) ** 2 * yy + 2 * (1 - t) * t * (yy - 60) + t ** 2 * (yy + 30)
                    up = -1 if k % 2 else 1
                    # Thorns as dark as the branch and without a rim: a lit, rimmed spike
                    # is a hazard in play.
                    svg.add('<path d="M%s %s L%s %s L%s %s Z" fill="%s"/>'
                            % (f(bx - 6), f(by), f(bx - s * 5), f(by + up * 20), f(bx + 6), f(by), body))
            elif motif == "vents":
                vx = x - s * 20
                svg.add('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                        % (f(vx - s * 0), f(yy - 40), f(vx - s * 90), f(yy - 20), f(vx - s * 90), f(yy + 20),
                           f(vx), f(yy + 40), shade, edge))
                # The sulphur glows low in the vent's mouth; the loudest thing on the screen must
                # be the play.
                svg.add('<ellipse cx="%s" cy="%s" rx="10" ry="20" fill="%s"/>'
                        % (f(vx - s * 90), f(yy), mix(shade, accent, 0.35)))
                for k in range(3):
                    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s"/>'
                            % (f(vx - s * (120 + 40 * k)), f(yy - 30 * k), f(26 + 12 * k), f(14 + 6 * k),
                               mix(body, light, 0.4), f(0.12 - 0.03 * k)))
            elif motif == "icicles":
                for k in range(4):
                    ix = x - s * (10 + k * 26)
                    ln = 70 + 45 * ((i + k) % 3)
                    svg.add('<path d="M%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                            % (f(ix - 12), f(yy), f(ix), f(yy + ln), f(ix + 12), f(yy), body, edge))
                    svg.add('<path d="M%s %s L%s %s" stroke="%s" stroke-width="3" opacity="0.8"/>'
                            % (f(ix - 4), f(yy + 6), f(ix), f(yy + ln - 14), light))
                # A ragged ice ledge in the wall's shade: a flat bright shelf would read as a
                # platform.
                lx = min(x, x - s * 110)
                svg.add('<path d="M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                        % (f(lx), f(yy + 2), f(lx + 24), f(yy - 16), f(lx + 50), f(yy - 6), f(lx + 78),
                           f(yy - 20), f(lx + 110), f(yy + 2), f(lx + 55), f(yy + 6), shade, edge))
        svg.wrapped(y, 200, prop)
    return svg


# ---------------------------------------------------------------- the animated first plan

def near_frames(c):
    name, bg, mid, light, accent, _, _, motif = c
    rng = random.Random("near-" + name)
    count = {"mist": 7, "gusts": 10, "rain": 40, "glints": 22, "bubbles": 20, "embers": 26,
             "ash": 26, "fumes": 8, "snow": 36}[motif]
    motes = []
    for _ in range(count):
        # Nothing close to the middle of the screen is bright: the play must stay readable.
        x = rng.uniform(0, NW)
        motes.append((x, rng.uniform(0, NH), rng.uniform(0, 1), rng.uniform(0.6, 1.4)))
    frames = []
    for n in range(FRAMES):
        svg = Svg(NW, NH, "%s circle, first plan, frame %d of %d: %s; tiles vertically."
                  % (name, n + 1, FRAMES, motif))
        glows = [0]
        for x, y, phase, size in motes:
            a = 2 * math.pi * (n / FRAMES + phase)
            pulse = 0.5 + 0.5 * math.cos(a)
            centre = 1 - 0.55 * math.exp(-((x - NW / 2) / (NW * 0.22)) ** 2)
            ox, oy = 12 * math.sin(a) * size, 12 * math.cos(a) * size

            def mote(dy, x=x + ox, y=y + oy, pulse=pulse, size=size, centre=centre):
                o = (0.25 + 0.6 * pulse) * centre * NEAR_DIM
                yy = y + dy
                if motif == "mist":
                    glows[0] += 1
                    glow_at(svg, x, yy, 180 * size, light, 0.12 * NEAR_DIM * (0.6 + 0.4 * pulse),
                            "m%d" % glows[0])
                elif motif == "gusts":
                    svg.add('<path d="M%s %s q60 -28 120 0 t120 0" fill="none" stroke="%s" stroke-width="6" '
                            'stroke-linecap="round" opacity="%s"/>' % (f(x - 120), f(yy), light, f(o * 0.8)))
                elif motif == "rain":
                    svg.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="4" '
                            'stroke-linecap="round" opacity="%s"/>'
                            % (f(x), f(yy), f(x - 16), f(yy + 68 * size), light, f(o * 0.7)))
                elif motif == "glints":
                    r = 10 * size * (0.6 + 0.6 * pulse)
                    svg.add('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s" opacity="%s"/>'
                            % (f(x), f(yy - 2 * r), f(x + r * 0.6), f(yy), f(x), f(yy + 2 * r),
                               f(x - r * 0.6), f(yy), accent, f(o)))
                elif motif == "bubbles":
                    # Thin, hollow and dull: a bright round speck would read as a shot.
                    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" '
                            'stroke-width="3" opacity="%s"/>'
                            % (f(x), f(yy), f(16 * size), f(11 * size), mix(bg, accent, 0.5), f(o * 0.6)))
                elif motif in ("embers", "ash"):
                    # Sparks as short streaks, dull: never round and bright like a shot.
                    colour = mix(bg, accent if motif == "embers" else mix(accent, light, 0.3), 0.6)
                    svg.add('<path d="M%s %s l%s %s" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                            'opacity="%s"/>' % (f(x), f(yy), f(-6 * size), f(-30 * size), colour,
                                                f(4 * size), f(o * 0.7)))
                elif motif == "fumes":
                    glows[0] += 1
                    glow_at(svg, x, yy, 140 * size, accent, 0.1 * NEAR_DIM * (0.5 + 0.5 * pulse),
                            "m%d" % glows[0])
                elif motif == "snow":
                    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>'
                            % (f(x), f(yy), f(4.5 * size), light, f(o * 0.6)))
            svg.wrapped(y + oy, 200, mote)
        frames.append(svg)
    return frames


def vignette():
    svg = Svg(900, 1600, "Darkens the view's edges in front of the backdrop, behind the level.")
    svg.defs.append('<radialGradient id="v" gradientUnits="userSpaceOnUse" cx="450" cy="800" r="1000" '
                    'fx="450" fy="800"><stop offset="0.45" stop-color="#000000" stop-opacity="0"/>'
                    '<stop offset="1" stop-color="#000000" stop-opacity="0.55"/></radialGradient>')
    svg.add('<rect x="0" y="0" width="900" height="1600" fill="url(#v)"/>')
    return svg


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    sprites = os.path.join(root, "sprites", "backdrop")
    data = os.path.join(root, "data")
    os.makedirs(sprites, exist_ok=True)
    for c in CIRCLES:
        key = c[0].lower()
        with open(os.path.join(sprites, key + "_far.svg"), "w") as out:
            out.write(far_plane(c).text())
        with open(os.path.join(sprites, key + "_middle.svg"), "w") as out:
            out.write(middle_plane(c).text())
        names = []
        for n, frame in enumerate(near_frames(c)):
            with open(os.path.join(sprites, "%s_near_%d.svg" % (key, n)), "w") as out:
                out.write(frame.text())
            names.append("@backdrop/%s_near_%d" % (key, n))
        controller = {"type": "AnimationController", "defaultClip": "drift",
                      "clips": [{"name": "drift", "fps": 5, "loop": True, "frames": names}]}
        with open(os.path.join(data, "Backdrop%sNear.json" % c[0]), "w") as out:
            json.dump(controller, out, indent=1)
            out.write("\n")
    with open(os.path.join(sprites, "vignette.svg"), "w") as out:
        out.write(vignette().text())


if __name__ == "__main__":
    main()
