#!/usr/bin/env python3
"""Writes the quest board's pictures into assets/sprites.

Each circle's notice board for the hub's back wall and the two niches its quest givers stand in,
coloured from the circle's palette in art-direction.md, plus the card frame the board tints and
the quest scroll of the heads-up bar. Run from the repository root:  python3 tools/quest_sprites.py
"""
from sprite_kit import CIRCLES, PALETTE, mix, svg, write

EMBER = "#FF7A2A"


def board(c):
    bg, mid, light, accent = PALETTE[c]
    dark = mix(bg, "#000000", 0.35)
    paper = mix(light, "#FFF3DE", 0.35)
    body = f'''  <defs>
    <linearGradient id="wood" gradientUnits="userSpaceOnUse" x1="0" y1="8" x2="0" y2="150">
      <stop offset="0" stop-color="{mix(mid, light, 0.2)}"/>
      <stop offset="1" stop-color="{mix(mid, bg, 0.45)}"/>
    </linearGradient>
  </defs>
  <rect x="30" y="120" width="12" height="38" rx="3" fill="{mix(mid, bg, 0.5)}" stroke="{dark}" stroke-width="2"/>
  <rect x="158" y="120" width="12" height="38" rx="3" fill="{mix(mid, bg, 0.5)}" stroke="{dark}" stroke-width="2"/>
  <rect x="8" y="8" width="184" height="122" rx="12" fill="url(#wood)" stroke="{dark}" stroke-width="4"/>
  <rect x="18" y="18" width="164" height="102" rx="8" fill="{mix(bg, mid, 0.35)}"/>
  <path d="M30 28 L88 24 L92 70 L34 76 Z" fill="{paper}" stroke="{dark}" stroke-width="2"/>
  <path d="M40 40 L80 37 M41 50 L82 47 M42 60 L70 58" stroke="{mix(bg, mid, 0.3)}" stroke-width="3" stroke-linecap="round"/>
  <path d="M108 30 L170 34 L166 96 L104 90 Z" fill="{paper}" stroke="{dark}" stroke-width="2"/>
  <path d="M116 44 L160 47 M115 56 L158 59 M114 68 L150 71" stroke="{mix(bg, mid, 0.3)}" stroke-width="3" stroke-linecap="round"/>
  <path d="M38 86 L92 84 L90 112 L40 112 Z" fill="{mix(paper, accent, 0.25)}" stroke="{dark}" stroke-width="2"/>
  <circle cx="60" cy="27" r="5" fill="{EMBER}" stroke="{dark}" stroke-width="1.5"/>
  <circle cx="138" cy="32" r="5" fill="{EMBER}" stroke="{dark}" stroke-width="1.5"/>
  <circle cx="65" cy="86" r="5" fill="{accent}" stroke="{dark}" stroke-width="1.5"/>
  <path d="M8 20 Q100 0 192 20" fill="none" stroke="{mix(light, "#FFFFFF", 0.3)}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>
'''
    return svg(200, 160, f"The quest board of the {CIRCLES[c]} circle: pinned notes on a frame in the circle's colours.", body)


def niche(c, giver):
    bg, mid, light, accent = PALETTE[c]
    dark = mix(bg, "#000000", 0.4)
    # Giver 1 stands under a round arch, giver 2 under a pointed one: two people, one circle.
    arch = ("M30 230 L30 100 Q30 30 100 30 Q170 30 170 100 L170 230 Z" if giver == 1 else
            "M30 230 L30 110 Q40 56 100 22 Q160 56 170 110 L170 230 Z")
    body = f'''  <defs>
    <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="100" cy="120" r="110">
      <stop offset="0" stop-color="{mix(accent, light, 0.4)}" stop-opacity="0.85"/>
      <stop offset="0.6" stop-color="{mid}" stop-opacity="0.6"/>
      <stop offset="1" stop-color="{bg}" stop-opacity="0.2"/>
    </radialGradient>
  </defs>
  <rect x="0" y="0" width="200" height="240" rx="22" fill="{mix(bg, "#000000", 0.2)}"/>
  <path d="{arch}" fill="{bg}" stroke="{mix(mid, light, 0.3)}" stroke-width="6"/>
  <path d="{arch}" fill="url(#glow)"/>
  <rect x="22" y="214" width="156" height="18" rx="6" fill="{mid}" stroke="{dark}" stroke-width="3"/>
'''
    return svg(200, 240, f"Where giver {giver} of the {CIRCLES[c]} circle stands.", body)


def frame():
    body = '''  <rect x="6" y="6" width="288" height="428" rx="28" fill="none" stroke="#FFFFFF" stroke-width="12"/>
'''
    return svg(300, 440, "A giver card's frame: white, so the tint it gets is the colour it shows.", body)


def scroll():
    body = f'''  <rect x="14" y="12" width="44" height="52" rx="6" fill="#E9DCC4" stroke="#3A2A1E" stroke-width="3"/>
  <rect x="8" y="6" width="56" height="12" rx="6" fill="#C9B48F" stroke="#3A2A1E" stroke-width="3"/>
  <rect x="8" y="58" width="56" height="12" rx="6" fill="#C9B48F" stroke="#3A2A1E" stroke-width="3"/>
  <path d="M22 28 L50 28 M22 38 L50 38 M22 48 L40 48" stroke="#7A5E48" stroke-width="3" stroke-linecap="round"/>
  <circle cx="50" cy="50" r="8" fill="{EMBER}" stroke="#3A2A1E" stroke-width="2"/>
'''
    return svg(72, 76, "The taken quest: a scroll with an ember seal.", body)


def main():
    for c, name in enumerate(CIRCLES):
        write(f"safearea/{name}/quest_board", board(c))
        for giver in (1, 2):
            write(f"quests/niche_{name}_{giver}", niche(c, giver))
    write("quests/frame", frame())
    write("quests/scroll", scroll())


if __name__ == "__main__":
    main()
