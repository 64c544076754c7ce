#!/usr/bin/env python3
"""Writes the per-circle pictures of the level items into assets/sprites.

One shape per item kind, coloured from each circle's palette in art-direction.md, with a small
motif of the circle's own. Run from the repository root:  python3 tools/items_sprites.py
"""
from sprite_kit import CIRCLES, PALETTE, THEME, mix, svg, write

WARM_RIM = "#FF6A2A"


def platform_motif(c, bg, mid, light, accent):
    """A small mark of the circle on the slab's face (y 14 to 36, inside the collider)."""
    dark = mix(mid, bg, 0.45)
    if c == 1:  # storm: wind curls
        return (f'  <path d="M30 26 Q44 18 56 26 Q66 33 76 26 M130 28 Q146 19 160 27 Q170 33 182 26" '
                f'fill="none" stroke="{accent}" stroke-width="2" stroke-linecap="round" opacity="0.7"/>\n')
    if c == 2:  # rain: mud runs
        return "".join(f'  <path d="M{x} 14 Q{x + 3} 26 {x} 32 Q{x - 3} 26 {x} 14 Z" fill="{dark}"/>\n'
                       for x in (34, 88, 150, 196))
    if c == 3:  # gold: studs
        return "".join(f'  <circle cx="{x}" cy="25" r="3.5" fill="{accent}" stroke="{dark}" stroke-width="1.5"/>\n'
                       for x in (30, 80, 140, 190))
    if c == 4:  # swamp: a waterline
        return (f'  <path d="M20 30 Q60 24 100 30 T180 30 L200 30" fill="none" stroke="{accent}" '
                f'stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>\n')
    if c == 5:  # tombs: glowing cracks (no round specks: those are shots)
        return (f'  <path d="M30 20 L42 28 L38 34 M100 18 L112 27 L124 24 M160 22 L170 32" '
                f'fill="none" stroke="{accent}" stroke-width="2" stroke-linecap="round" opacity="0.75"/>\n')
    if c == 6:  # blood: rounded drips (no teeth: a slab with thorns reads as a hazard)
        return "".join(f'  <path d="M{x} 14 Q{x + 4} 26 {x} 32 Q{x - 4} 26 {x} 14 Z" fill="{dark}"/>\n'
                       for x in (30, 84, 140, 192))
    if c == 7:  # sulphur streaks
        return (f'  <path d="M24 22 L60 30 M110 21 L150 31 M170 24 L200 29" fill="none" '
                f'stroke="{accent}" stroke-width="2" stroke-linecap="round" opacity="0.6"/>\n')
    # ice: frost cracks
    return (f'  <path d="M20 20 L34 28 L30 34 M34 28 L48 24 M120 18 L132 30 L146 26 M170 22 L186 32" '
            f'fill="none" stroke="{light}" stroke-width="2" stroke-linecap="round" opacity="0.85"/>\n')


def platform(c):
    bg, mid, light, accent = PALETTE[c]
    body = f'''  <defs>
    <linearGradient id="stone" gradientUnits="userSpaceOnUse" x1="0" y1="4" x2="0" y2="38">
      <stop offset="0" stop-color="{mix(mid, light, 0.25)}"/>
      <stop offset="0.55" stop-color="{mid}"/>
      <stop offset="1" stop-color="{mix(mid, bg, 0.4)}"/>
    </linearGradient>
    <linearGradient id="rim" gradientUnits="userSpaceOnUse" x1="0" y1="4" x2="0" y2="12">
      <stop offset="0" stop-color="{mix(light, "#FFFFFF", 0.5)}"/>
      <stop offset="1" stop-color="{light}"/>
    </linearGradient>
  </defs>
  <path d="M6 4 H214 Q218 4 218 8 V26 Q218 36 206 37 L150 38 Q110 39 70 38 L14 37 Q2 36 2 26 V8 Q2 4 6 4 Z"
        fill="url(#stone)" stroke="{mix(bg, "#000000", 0.2)}" stroke-width="2.5"/>
{platform_motif(c, bg, mid, light, accent)}  <rect x="4" y="4" width="212" height="8" rx="4" fill="url(#rim)"/>
  <rect x="10" y="5.5" width="200" height="2" rx="1" fill="{accent}" opacity="0.55"/>
'''
    write("platform_" + CIRCLES[c], svg(220, 40, f"{CIRCLES[c].title()} circle platform ({THEME[c]}): "
                                        "a flat-topped slab, its top edge lit.", body))


def spikes(c):
    bg, mid, light, accent = PALETTE[c]
    teeth = ""
    for i, x in enumerate((6, 28, 50, 72)):
        tip = 4 if i % 2 == 0 else 10
        teeth += (f'  <path d="M{x} 38 L{x + 11} {tip} L{x + 22} 38 Z" fill="url(#steel)" '
                  f'stroke="{WARM_RIM}" stroke-width="2.5" stroke-linejoin="round"/>\n')
    body = f'''  <defs>
    <linearGradient id="steel" gradientUnits="userSpaceOnUse" x1="0" y1="4" x2="0" y2="38">
      <stop offset="0" stop-color="{mix(light, "#FFFFFF", 0.3)}"/>
      <stop offset="1" stop-color="{mid}"/>
    </linearGradient>
  </defs>
{teeth}  <rect x="2" y="36" width="96" height="12" rx="4" fill="{mix(mid, bg, 0.5)}" stroke="{mix(bg, "#000000", 0.3)}" stroke-width="2.5"/>
  <rect x="8" y="39" width="84" height="2.5" rx="1" fill="{WARM_RIM}" opacity="0.8"/>
'''
    write("spikes_" + CIRCLES[c], svg(100, 50, f"{CIRCLES[c].title()} circle spikes: a row of "
                                      "teeth with a warm red-orange rim.", body))


def bomb(c, frame):
    bg, mid, light, accent = PALETTE[c]
    glow = 0.35 if frame == 0 else 0.8
    r = 27 if frame == 0 else 29
    body = f'''  <defs>
    <radialGradient id="halo" gradientUnits="userSpaceOnUse" cx="35" cy="37" fx="35" fy="37" r="35">
      <stop offset="0" stop-color="{WARM_RIM}" stop-opacity="{glow}"/>
      <stop offset="1" stop-color="{WARM_RIM}" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="shell" gradientUnits="userSpaceOnUse" cx="28" cy="28" fx="26" fy="24" r="34">
      <stop offset="0" stop-color="{mix(mid, light, 0.45)}"/>
      <stop offset="0.6" stop-color="{mid}"/>
      <stop offset="1" stop-color="{mix(mid, bg, 0.6)}"/>
    </radialGradient>
  </defs>
  <circle cx="35" cy="37" r="34" fill="url(#halo)"/>
  <circle cx="35" cy="37" r="{r}" fill="url(#shell)" stroke="{mix(bg, "#000000", 0.3)}" stroke-width="2.5"/>
  <path d="M22 22 L30 34 L24 44 M30 34 L42 36 L48 50 M42 36 L50 26"
        fill="none" stroke="{mix(WARM_RIM, "#FFE08A", glow)}" stroke-width="{2.5 + glow * 2:.1f}" stroke-linecap="round" stroke-linejoin="round"/>
  <circle cx="35" cy="37" r="{4 + glow * 3:.1f}" fill="#FFE08A" opacity="{glow:.2f}"/>
  <rect x="31" y="3" width="8" height="9" rx="2" fill="{mix(mid, bg, 0.5)}" stroke="{mix(bg, "#000000", 0.3)}" stroke-width="2"/>
  <circle cx="35" cy="3" r="{2 + glow * 2:.1f}" fill="{accent}"/>
'''
    write(f"bomb_{CIRCLES[c]}_{frame}", svg(70, 72, f"{CIRCLES[c].title()} circle exploding "
                                            f"lump, pulse frame {frame}: round and cracked.", body))


def claw(c):
    bg, mid, light, accent = PALETTE[c]
    dark = mix(bg, "#000000", 0.3)
    body = f'''  <defs>
    <linearGradient id="flesh" gradientUnits="userSpaceOnUse" x1="0" y1="8" x2="0" y2="48">
      <stop offset="0" stop-color="{mix(mid, light, 0.4)}"/>
      <stop offset="1" stop-color="{mix(mid, bg, 0.35)}"/>
    </linearGradient>
  </defs>
  <path d="M4 22 Q16 16 30 20 L30 36 Q16 40 4 34 Z" fill="{mix(mid, bg, 0.4)}" stroke="{dark}" stroke-width="2.5"/>
  <path d="M26 14 Q44 8 52 20 L52 36 Q44 48 26 42 Z" fill="url(#flesh)" stroke="{dark}" stroke-width="2.5"/>
  <path d="M50 18 Q66 6 78 12 Q70 14 64 22 Z" fill="{light}" stroke="{dark}" stroke-width="2" stroke-linejoin="round"/>
  <path d="M52 28 Q70 26 80 28 Q70 31 52 31 Z" fill="{light}" stroke="{dark}" stroke-width="2" stroke-linejoin="round"/>
  <path d="M50 38 Q66 50 78 44 Q70 42 64 34 Z" fill="{light}" stroke="{dark}" stroke-width="2" stroke-linejoin="round"/>
  <circle cx="40" cy="28" r="4.5" fill="{accent}" stroke="{dark}" stroke-width="1.5"/>
'''
    write("claw_" + CIRCLES[c], svg(84, 56, f"{CIRCLES[c].title()} circle grasping claw, "
                                    "reaching right.", body))


def claw_base():
    body = '''  <circle cx="160" cy="160" r="150" fill="#FF6A2A" fill-opacity="0.05" stroke="#FF6A2A" stroke-opacity="0.28" stroke-width="3"/>
  <path d="M120 190 Q130 160 160 150 Q190 160 200 190 Q180 200 160 198 Q140 200 120 190 Z"
        fill="#3A2A24" stroke="#140C0A" stroke-width="3"/>
  <path d="M128 192 Q112 204 100 202 M192 192 Q208 204 220 202 M160 198 L160 214"
        fill="none" stroke="#3A2A24" stroke-width="5" stroke-linecap="round"/>
  <circle cx="160" cy="168" r="9" fill="#140C0A"/>
'''
    write("claw_base", svg(320, 320, "The grasping claw's root mound; the faint ring hints its "
                           "reach.", body))


def flyer(c):
    bg, mid, light, accent = PALETTE[c]
    dark = mix(bg, "#000000", 0.3)
    body = f'''  <defs>
    <radialGradient id="skin" gradientUnits="userSpaceOnUse" cx="46" cy="34" fx="42" fy="28" r="24">
      <stop offset="0" stop-color="{mix(mid, light, 0.45)}"/>
      <stop offset="1" stop-color="{mix(mid, bg, 0.3)}"/>
    </radialGradient>
  </defs>
  <path d="M36 34 Q20 8 4 14 Q12 22 8 30 Q18 28 22 38 Q28 32 36 40 Z" fill="{mix(mid, bg, 0.55)}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="M56 34 Q72 8 88 14 Q80 22 84 30 Q74 28 70 38 Q64 32 56 40 Z" fill="{mix(mid, bg, 0.55)}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <ellipse cx="46" cy="38" rx="17" ry="19" fill="url(#skin)" stroke="{dark}" stroke-width="2.5"/>
  <path d="M36 24 L32 12 L41 21 M56 24 L60 12 L51 21" fill="{light}" stroke="{dark}" stroke-width="2" stroke-linejoin="round"/>
  <circle cx="44" cy="34" r="3.5" fill="{accent}"/>
  <circle cx="54" cy="34" r="3.5" fill="{accent}"/>
  <path d="M44 46 Q50 50 56 45" fill="none" stroke="{dark}" stroke-width="2" stroke-linecap="round"/>
  <path d="M40 56 L38 64 M52 56 L54 64" stroke="{dark}" stroke-width="2.5" stroke-linecap="round"/>
'''
    write("flyer_" + CIRCLES[c], svg(92, 68, f"{CIRCLES[c].title()} circle flying demon: winged, "
                                     "facing right.", body))


def shooter(c):
    bg, mid, light, accent = PALETTE[c]
    dark = mix(bg, "#000000", 0.3)
    body = f'''  <defs>
    <radialGradient id="hide" gradientUnits="userSpaceOnUse" cx="36" cy="40" fx="32" fy="34" r="32">
      <stop offset="0" stop-color="{mix(mid, light, 0.4)}"/>
      <stop offset="1" stop-color="{mix(mid, bg, 0.4)}"/>
    </radialGradient>
  </defs>
  <path d="M52 34 L84 30 Q90 30 90 36 L90 44 Q90 50 84 50 L52 46 Z" fill="{mix(mid, bg, 0.5)}" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <ellipse cx="86" cy="40" rx="3.5" ry="7" fill="{WARM_RIM}"/>
  <path d="M8 70 Q4 40 20 22 Q36 8 54 22 Q66 36 62 70 Z" fill="url(#hide)" stroke="{dark}" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="M22 22 L16 6 L30 16 M48 18 L52 4 L56 20" fill="{light}" stroke="{dark}" stroke-width="2" stroke-linejoin="round"/>
  <circle cx="42" cy="34" r="7" fill="{accent}" stroke="{dark}" stroke-width="2"/>
  <circle cx="44" cy="34" r="3" fill="{dark}"/>
  <path d="M14 70 L12 78 M30 70 L30 78 M48 70 L50 78" stroke="{dark}" stroke-width="3" stroke-linecap="round"/>
'''
    write("shooter_" + CIRCLES[c], svg(94, 80, f"{CIRCLES[c].title()} circle shooter: a squat demon "
                                       "with a muzzle, facing right.", body))


def shot():
    body = '''  <defs>
    <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="16" cy="16" fx="16" fy="16" r="16">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="0.35" stop-color="#FFE08A"/>
      <stop offset="0.7" stop-color="#FF6A2A" stop-opacity="0.9"/>
      <stop offset="1" stop-color="#FF6A2A" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <circle cx="16" cy="16" r="16" fill="url(#glow)"/>
  <circle cx="16" cy="16" r="7.5" fill="#FFF6D8" stroke="#2A0804" stroke-width="3"/>
'''
    write("shot_orb", svg(32, 32, "A shooter's shot: bright and round with a dark ring, the same in every circle, "
                          "so it reads over the warm slabs too.", body))


def main():
    for c in range(9):
        if c > 0:  # the First circle's slab was drawn by hand and is kept as it is
            platform(c)
        spikes(c)
        bomb(c, 0)
        bomb(c, 1)
        claw(c)
        flyer(c)
        shooter(c)
    claw_base()
    shot()


if __name__ == "__main__":
    main()
