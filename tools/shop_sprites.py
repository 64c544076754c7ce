#!/usr/bin/env python3
"""Writes the shop stall of every circle's sanctuary into assets/sprites/safearea/<circle>/.

One stall shape (a counter under a scalloped awning, a lantern, the three currencies on show),
coloured from each circle's palette in art-direction.md. Run from the repository root:
python3 tools/shop_sprites.py
"""
import os

from sprite_kit import CIRCLES, PALETTE, THEME, mix

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites", "safearea")
# The currencies look the same in every circle, as the interface's icons do.
SOUL = "#BFF6FF"
DEMON = "#D8243C"
EMBER = "#FF7A2A"


def awning(bg, mid, light, accent):
    """Five stripes from x 14 to 186, their lower edges scalloped, over the counter."""
    out = []
    for i in range(5):
        x = 14 + i * 34.4
        fill = accent if i % 2 == 0 else mix(light, bg, 0.15)
        out.append(f'  <path d="M{x:.1f} 22 H{x + 34.4:.1f} V52 Q{x + 17.2:.1f} 66 {x:.1f} 52 Z" '
                   f'fill="{fill}"/>\n')
    out.append(f'  <path d="M14 22 H186 V52 Q169 66 152 52 Q135 66 117 52 Q100 66 83 52 '
               f'Q66 66 48 52 Q31 66 14 52 Z" fill="none" stroke="{mix(bg, "#000000", 0.4)}" '
               f'stroke-width="3" stroke-linejoin="round"/>\n')
    out.append(f'  <path d="M8 24 L100 6 L192 24 Z" fill="{mid}" stroke="{mix(bg, "#000000", 0.4)}" '
               f'stroke-width="3" stroke-linejoin="round"/>\n')
    return "".join(out)


def stall(c):
    bg, mid, light, accent = PALETTE[c]
    line = mix(bg, "#000000", 0.4)
    wood = mix(mid, bg, 0.35)
    body = (
        '  <defs>\n'
        f'    <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="100" cy="112" fx="100" '
        f'fy="112" r="34">\n'
        f'      <stop offset="0" stop-color="{accent}" stop-opacity="0.7"/>\n'
        f'      <stop offset="1" stop-color="{accent}" stop-opacity="0"/>\n'
        '    </radialGradient>\n'
        f'    <linearGradient id="counter" gradientUnits="userSpaceOnUse" x1="0" y1="180" x2="0" '
        f'y2="238">\n'
        f'      <stop offset="0" stop-color="{mid}"/>\n'
        f'      <stop offset="1" stop-color="{wood}"/>\n'
        '    </linearGradient>\n'
        '  </defs>\n'
        # posts behind the awning and counter
        f'  <rect x="20" y="40" width="10" height="156" fill="{wood}" stroke="{line}" stroke-width="2.5"/>\n'
        f'  <rect x="170" y="40" width="10" height="156" fill="{wood}" stroke="{line}" stroke-width="2.5"/>\n'
        + awning(bg, mid, light, accent) +
        # the lantern under the awning
        f'  <circle cx="100" cy="112" r="34" fill="url(#glow)"/>\n'
        f'  <path d="M100 62 V100" stroke="{line}" stroke-width="2"/>\n'
        f'  <path d="M92 100 H108 L105 122 H95 Z" fill="{accent}" stroke="{line}" stroke-width="2.5" '
        f'stroke-linejoin="round"/>\n'
        # the goods on the counter: a soul jar, a demon-soul crystal, a stone shard
        f'  <path d="M40 182 Q38 164 50 160 H58 Q70 164 68 182 Z" fill="{SOUL}" fill-opacity="0.85" '
        f'stroke="{line}" stroke-width="2.5" stroke-linejoin="round"/>\n'
        f'  <path d="M54 178 Q47 170 54 164 Q61 170 54 178 Z" fill="#FFFFFF" opacity="0.8"/>\n'
        f'  <path d="M100 158 L110 170 L100 182 L90 170 Z" fill="{DEMON}" stroke="{line}" '
        f'stroke-width="2.5" stroke-linejoin="round"/>\n'
        f'  <path d="M92 164 L88 156 M108 164 L112 156" stroke="{DEMON}" stroke-width="3" '
        f'stroke-linecap="round"/>\n'
        f'  <path d="M134 182 L140 164 L154 160 L160 182 Z" fill="{light}" stroke="{line}" '
        f'stroke-width="2.5" stroke-linejoin="round"/>\n'
        # the counter, its bright top edge and a price sign with an ember mark
        f'  <rect x="10" y="180" width="180" height="56" rx="6" fill="url(#counter)" '
        f'stroke="{line}" stroke-width="3"/>\n'
        f'  <rect x="14" y="183" width="172" height="5" fill="{light}" opacity="0.6"/>\n'
        f'  <rect x="74" y="196" width="52" height="28" rx="5" fill="{mix(bg, "#000000", 0.2)}" '
        f'stroke="{EMBER}" stroke-width="2.5"/>\n'
        f'  <path d="M92 210 Q100 200 108 210 Q100 220 92 210 Z" fill="{EMBER}"/>\n'
    )
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 240" width="200" '
            f'height="240">\n  <!-- The shop stall of the {CIRCLES[c]} circle ({THEME[c]}): a '
            f'counter under a striped awning, souls, demon souls and a stone shard on show. -->\n'
            f'{body}</svg>\n')


def main():
    for c, name in enumerate(CIRCLES):
        with open(os.path.join(OUT, name, "shop_stall.svg"), "w", encoding="utf-8") as f:
            f.write(stall(c))


if __name__ == "__main__":
    main()
