#!/usr/bin/env python3
"""Writes the safe area's four upgrade statues into assets/sprites.

Each statue stands on the circle's pedestal and is carved in the circle's stone (art-direction.md
palettes), with one element in the colour of what it upgrades, so a player tells them apart by
shape first: the mana statue is a crystal vessel brimming with blue mana, the magnet statue a
horseshoe idol with sparks between its poles, the kamikaze statue a horned bomb demon with a
flame on its head, the sturdy-boy statue a stout figure behind a round shield. One picture per
statue and circle (safearea/<circle>/statue_<kind>.svg, 1.6 by 2.4 world units, the pedestal's
foot at the bottom edge), one panel picture per statue (ui/statue_<kind>.svg) and the mark that
floats over every statue (safearea/statue_icon.svg). Run from the
repository root:  python3 tools/statues_sprites.py
"""
from sprite_kit import CIRCLES, PALETTE, mix, svg, write

# The panel pictures are carved in the interface's own warm stone.
PANEL_PALETTE = ("#1A1418", "#7A6A66", "#D8CCC4", "#FF7A2A")
# What each statue upgrades keeps one colour in every circle.
MANA = ("#BFEFFF", "#3FA2FF", "#1450B0")
MAGNET = ("#9CC8FF", "#2F6FD0", "#123A7A")
FLAME = ("#FFE08A", "#FF6A2A", "#B0200E")
STEEL = "#E8F2FF"


def stone_defs(pal, top, bottom):
    bg, mid, light, _ = pal
    return (f'    <linearGradient id="stone" gradientUnits="userSpaceOnUse" x1="0" y1="{top}" x2="0" y2="{bottom}">\n'
            f'      <stop offset="0" stop-color="{mix(mid, light, 0.35)}"/>\n'
            f'      <stop offset="1" stop-color="{mix(mid, bg, 0.45)}"/>\n'
            f'    </linearGradient>\n')


def pedestal(pal):
    """The hub's pedestal each statue stands on, its top at y 166."""
    bg, mid, light, accent = pal
    dark = mix(bg, "#000000", 0.5)
    return f'''  <path d="M14 182 H146 L138 236 H22 Z" fill="url(#plinth)" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>
  <rect x="4" y="166" width="152" height="18" rx="6" fill="{mid}" stroke="{dark}" stroke-width="3"/>
  <rect x="8" y="168" width="144" height="5" rx="2.5" fill="{light}" opacity="0.7"/>
  <circle cx="80" cy="208" r="10" fill="none" stroke="{accent}" stroke-width="3" opacity="0.8"/>
'''


def plinth_defs(pal):
    bg, mid, light, _ = pal
    return (f'    <linearGradient id="plinth" gradientUnits="userSpaceOnUse" x1="0" y1="166" x2="0" y2="238">\n'
            f'      <stop offset="0" stop-color="{mix(mid, light, 0.25)}"/>\n'
            f'      <stop offset="1" stop-color="{mix(mid, "#000000", 0.35)}"/>\n'
            f'    </linearGradient>\n')


def mana(pal):
    """A crystal vessel on a short foot, brimming with blue mana, a crystal floating above."""
    bg, mid, light, accent = pal
    dark = mix(bg, "#000000", 0.5)
    defs = stone_defs(pal, 40, 168) + f'''    <radialGradient id="mana" gradientUnits="userSpaceOnUse" cx="74" cy="100" fx="70" fy="92" r="42">
      <stop offset="0" stop-color="{MANA[0]}"/>
      <stop offset="0.6" stop-color="{MANA[1]}"/>
      <stop offset="1" stop-color="{MANA[2]}"/>
    </radialGradient>
'''
    body = f'''  <path d="M58 168 L64 146 H96 L102 168 Z" fill="url(#stone)" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M62 52 H98 L96 62 Q130 80 128 112 Q126 146 80 148 Q34 146 32 112 Q30 80 64 62 Z" fill="url(#stone)" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M42 104 Q60 92 80 100 Q100 108 118 98 Q120 136 80 138 Q40 136 42 104 Z" fill="url(#mana)" stroke="{MANA[2]}" stroke-width="2"/>
  <path d="M54 112 Q62 108 70 112" fill="none" stroke="{MANA[0]}" stroke-width="3" stroke-linecap="round" opacity="0.8"/>
  <rect x="58" y="46" width="44" height="10" rx="4" fill="{mid}" stroke="{dark}" stroke-width="3"/>
  <path d="M80 2 L96 22 L80 42 L64 22 Z" fill="url(#mana)" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="M80 2 L86 22 L80 42 M64 22 H96" fill="none" stroke="{MANA[0]}" stroke-width="1.5" opacity="0.8"/>
  <path d="M46 78 Q40 92 42 102" fill="none" stroke="{light}" stroke-width="3" stroke-linecap="round" opacity="0.6"/>
  <circle cx="112" cy="36" r="3" fill="{MANA[0]}"/>
  <circle cx="48" cy="30" r="2.5" fill="{accent}"/>
'''
    return defs, body


def magnet(pal):
    """A horseshoe idol standing on its bend, poles up, sparks between them."""
    bg, mid, light, accent = pal
    dark = mix(bg, "#000000", 0.5)
    defs = stone_defs(pal, 30, 168) + f'''    <linearGradient id="field" gradientUnits="userSpaceOnUse" x1="0" y1="40" x2="0" y2="160">
      <stop offset="0" stop-color="{MAGNET[0]}"/>
      <stop offset="1" stop-color="{MAGNET[1]}"/>
    </linearGradient>
'''
    body = f'''  <path d="M64 168 L70 150 H90 L96 168 Z" fill="url(#stone)" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M22 40 H56 V104 Q56 124 80 124 Q104 124 104 104 V40 H138 V104 Q138 156 80 156 Q22 156 22 104 Z" fill="url(#stone)" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M30 100 Q30 148 80 148 Q130 148 130 100" fill="none" stroke="url(#field)" stroke-width="6" stroke-linecap="round" opacity="0.85"/>
  <rect x="22" y="22" width="34" height="24" rx="4" fill="{STEEL}" stroke="{dark}" stroke-width="3"/>
  <rect x="104" y="22" width="34" height="24" rx="4" fill="{STEEL}" stroke="{dark}" stroke-width="3"/>
  <rect x="26" y="26" width="26" height="6" rx="3" fill="#FFFFFF" opacity="0.8"/>
  <rect x="108" y="26" width="26" height="6" rx="3" fill="#FFFFFF" opacity="0.8"/>
  <path d="M62 20 L72 30 L66 34 L80 46 M98 20 L88 30 L94 34 L80 46" fill="none" stroke="{MAGNET[0]}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M60 70 L66 62 L72 70 M88 70 L94 62 L100 70" fill="none" stroke="{dark}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
  <circle cx="66" cy="84" r="5" fill="{MAGNET[0]}" stroke="{dark}" stroke-width="2"/>
  <circle cx="94" cy="84" r="5" fill="{MAGNET[0]}" stroke="{dark}" stroke-width="2"/>
  <path d="M26 52 V98" stroke="{light}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>
  <circle cx="80" cy="10" r="3" fill="{accent}"/>
'''
    return defs, body


def kamikaze(pal):
    """A round horned bomb demon with stubby wings and a flame burning on its head."""
    bg, mid, light, accent = pal
    dark = mix(bg, "#000000", 0.5)
    defs = stone_defs(pal, 40, 168) + f'''    <linearGradient id="flame" gradientUnits="userSpaceOnUse" x1="0" y1="4" x2="0" y2="56">
      <stop offset="0" stop-color="{FLAME[0]}"/>
      <stop offset="0.5" stop-color="{FLAME[1]}"/>
      <stop offset="1" stop-color="{FLAME[2]}"/>
    </linearGradient>
'''
    body = f'''  <path d="M62 168 L68 150 H92 L98 168 Z" fill="url(#stone)" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M40 96 Q14 74 6 88 Q18 96 14 110 Q28 104 40 118 Z" fill="{mix(mid, bg, 0.3)}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="M120 96 Q146 74 154 88 Q142 96 146 110 Q132 104 120 118 Z" fill="{mix(mid, bg, 0.3)}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <circle cx="80" cy="104" r="48" fill="url(#stone)" stroke="{dark}" stroke-width="3"/>
  <path d="M46 74 L36 44 L60 64 Z M114 74 L124 44 L100 64 Z" fill="{light}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="M70 58 Q66 36 78 24 Q76 38 86 42 Q88 30 84 18 Q102 32 96 58 Z" fill="url(#flame)" stroke="{FLAME[2]}" stroke-width="2" stroke-linejoin="round"/>
  <rect x="70" y="52" width="20" height="10" rx="3" fill="{mix(mid, bg, 0.4)}" stroke="{dark}" stroke-width="2.5"/>
  <path d="M58 96 L72 102 M102 96 L88 102" stroke="{dark}" stroke-width="3.5" stroke-linecap="round"/>
  <circle cx="66" cy="108" r="6" fill="{FLAME[1]}" stroke="{dark}" stroke-width="2"/>
  <circle cx="94" cy="108" r="6" fill="{FLAME[1]}" stroke="{dark}" stroke-width="2"/>
  <path d="M64 128 Q80 138 96 128" fill="none" stroke="{dark}" stroke-width="3" stroke-linecap="round"/>
  <path d="M52 120 L62 130 L56 140 M108 120 L98 130" fill="none" stroke="{FLAME[1]}" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>
  <path d="M48 84 Q52 72 62 68" fill="none" stroke="{light}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>
  <circle cx="130" cy="52" r="2.5" fill="{accent}"/>
'''
    return defs, body


def sturdy_boy(pal):
    """A short, broad figure with little horns and thick legs, behind a big round shield."""
    bg, mid, light, accent = pal
    dark = mix(bg, "#000000", 0.5)
    defs = stone_defs(pal, 20, 168) + f'''    <radialGradient id="shield" gradientUnits="userSpaceOnUse" cx="74" cy="104" fx="66" fy="94" r="46">
      <stop offset="0" stop-color="{mix(light, "#FFFFFF", 0.3)}"/>
      <stop offset="0.7" stop-color="{mix(mid, light, 0.45)}"/>
      <stop offset="1" stop-color="{mix(mid, bg, 0.3)}"/>
    </radialGradient>
'''
    body = f'''  <rect x="44" y="138" width="26" height="30" rx="6" fill="url(#stone)" stroke="{dark}" stroke-width="3"/>
  <rect x="90" y="138" width="26" height="30" rx="6" fill="url(#stone)" stroke="{dark}" stroke-width="3"/>
  <path d="M28 70 Q28 44 80 42 Q132 44 132 70 L136 138 Q80 150 24 138 Z" fill="url(#stone)" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>
  <ellipse cx="80" cy="34" rx="30" ry="24" fill="url(#stone)" stroke="{dark}" stroke-width="3"/>
  <path d="M56 20 L48 2 L66 14 Z M104 20 L112 2 L94 14 Z" fill="{light}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="M64 30 H74 M86 30 H96" stroke="{accent}" stroke-width="5" stroke-linecap="round"/>
  <path d="M70 46 Q80 42 90 46" fill="none" stroke="{dark}" stroke-width="3" stroke-linecap="round"/>
  <path d="M20 78 Q22 64 34 62 L40 118 Q26 118 20 108 Z M140 78 Q138 64 126 62 L120 118 Q134 118 140 108 Z" fill="{mix(mid, bg, 0.25)}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <circle cx="80" cy="100" r="42" fill="url(#shield)" stroke="{dark}" stroke-width="3.5"/>
  <circle cx="80" cy="100" r="34" fill="none" stroke="{accent}" stroke-width="4" opacity="0.9"/>
  <path d="M80 74 L100 86 V102 Q100 120 80 128 Q60 120 60 102 V86 Z" fill="{mix(mid, bg, 0.35)}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="M80 84 V118 M68 98 H92" stroke="{light}" stroke-width="3" stroke-linecap="round" opacity="0.8"/>
  <path d="M54 80 Q60 70 70 66" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.45"/>
'''
    return defs, body


KINDS = [("mana", mana, "the mana statue: a crystal vessel brimming with blue mana"),
         ("magnet", magnet, "the magnet statue: a horseshoe idol, sparks between its poles"),
         ("kamikaze", kamikaze, "the kamikaze statue: a horned bomb demon with a flame on its head"),
         ("boy", sturdy_boy, "the sturdy-boy statue: a stout horned figure behind a round shield")]


def icon():
    """The mark floating over every statue: an ember arrow pointing up in a soft glow."""
    body = '''  <defs>
    <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="24" cy="24" fx="24" fy="24" r="24">
      <stop offset="0" stop-color="#FFB36A" stop-opacity="0.55"/>
      <stop offset="1" stop-color="#FF7A2A" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <circle cx="24" cy="24" r="24" fill="url(#glow)"/>
  <path d="M24 6 L38 22 L30 22 L30 40 L18 40 L18 22 L10 22 Z" fill="#FF7A2A" stroke="#3A1406" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="M24 11 L32 20" stroke="#FFD9A8" stroke-width="2" stroke-linecap="round"/>
'''
    write("safearea/statue_icon", svg(48, 48, "The mark over an upgrade statue: an ember arrow up.", body))


def main():
    icon()
    for kind, draw, what in KINDS:
        for c, circle in enumerate(CIRCLES):
            defs, body = draw(PALETTE[c])
            text = svg(160, 240, f"{what.capitalize()}, on its pedestal in the {circle} circle.",
                       "  <defs>\n" + defs + plinth_defs(PALETTE[c]) + "  </defs>\n" + body +
                       pedestal(PALETTE[c]))
            write(f"safearea/{circle}/statue_{kind}", text)
        defs, body = draw(PANEL_PALETTE)
        write(f"ui/statue_{kind}", svg(160, 170, f"{what.capitalize()}, for its panel.",
                                       "  <defs>\n" + defs + "  </defs>\n" + body))


if __name__ == "__main__":
    main()
