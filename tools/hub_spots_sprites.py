#!/usr/bin/env python3
"""Writes the circle-selection obelisk and the skin booth's platform of every circle's safe area.

Both are carved in the circle's stone, the same palettes the statues use, keeping their ember
marks (the obelisk's nine rings, the booth's dashed outline) in the interface's own ember so a
player finds them in every circle. Writes safearea/<circle>/circle_map.svg and booth_place.svg,
and the sky over the sanctuary (sky_cap.svg): a taller phone sees above the backdrop, and there
its sky goes on in the colour of the backdrop's top.
Run from the repository root:  python3 tools/hub_spots_sprites.py
"""
import os
import re

from sprite_kit import CIRCLES, OUT, PALETTE, mix, svg, write

EMBER = "#FF7A2A"
GOLD = "#FFD15C"


def obelisk(pal):
    bg, mid, light, _ = pal
    return (f'  <defs>\n'
            f'    <linearGradient id="stone" gradientUnits="userSpaceOnUse" x1="20" y1="0" x2="140" y2="0">\n'
            f'      <stop offset="0" stop-color="{mix(mid, bg, 0.45)}"/>\n'
            f'      <stop offset="0.5" stop-color="{mix(mid, light, 0.35)}"/>\n'
            f'      <stop offset="1" stop-color="{mix(mid, bg, 0.45)}"/>\n'
            f'    </linearGradient>\n'
            f'  </defs>\n'
            f'  <path d="M50 200 L62 20 L80 6 L98 20 L110 200 Z" fill="url(#stone)" '
            f'stroke="{mix(bg, "#000000", 0.4)}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <circle cx="80" cy="90" r="30" fill="none" stroke="{EMBER}" stroke-width="3"/>\n'
            f'  <circle cx="80" cy="90" r="21" fill="none" stroke="{EMBER}" stroke-width="3" opacity="0.8"/>\n'
            f'  <circle cx="80" cy="90" r="12" fill="none" stroke="{EMBER}" stroke-width="3" opacity="0.6"/>\n'
            f'  <circle cx="80" cy="90" r="4" fill="{GOLD}"/>\n'
            f'  <path d="M24 216 H136 L124 196 H36 Z" fill="{mid}" stroke="{mix(bg, "#000000", 0.4)}" '
            f'stroke-width="4" stroke-linejoin="round"/>\n')


def booth_place(pal):
    bg, mid, light, _ = pal
    return (f'  <rect x="4" y="14" width="172" height="42" rx="10" fill="{mix(mid, bg, 0.45)}" '
            f'stroke="{mix(bg, "#000000", 0.4)}" stroke-width="3"/>\n'
            f'  <rect x="10" y="18" width="160" height="8" rx="4" fill="{light}" opacity="0.6"/>\n'
            f'  <rect x="26" y="32" width="128" height="16" rx="8" fill="none" stroke="{EMBER}" '
            f'stroke-width="3" stroke-dasharray="10 8"/>\n')


def sky_top(circle):
    """The first colour of the sky gradient of the circle's sanctuary backdrop."""
    with open(os.path.join(OUT, "safearea", circle, "bg.svg"), encoding="utf-8") as f:
        backdrop = f.read()
    return re.search(r'id="sky".*?stop-color="(#[0-9A-Fa-f]{6})"', backdrop, re.S).group(1)


def main():
    for circle, pal in zip(CIRCLES, PALETTE):
        write(f"safearea/{circle}/sky_cap",
              svg(1800, 800, f"The sky over the {circle} circle's sanctuary, above its backdrop.",
                  f'  <rect x="0" y="0" width="1800" height="800" fill="{sky_top(circle)}"/>\n'))
        write(f"safearea/{circle}/circle_map",
              svg(160, 220, f"The circle-selection spot of the {circle} circle: an obelisk carved "
                  "with the nine rings of hell.", obelisk(pal)))
        write(f"safearea/{circle}/booth_place",
              svg(180, 60, f"Where the skin booth stands in the {circle} circle: a worn platform "
                  "with an ember outline.", booth_place(pal)))


if __name__ == "__main__":
    main()
