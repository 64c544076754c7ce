"""What the sprite writers in tools/ share: the nine circles, their palettes from
art-direction.md, colour blending and writing an SVG into assets/sprites."""
import os

CIRCLES = ["first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth"]
# background, mid, light, accent
PALETTE = [
    ("#2B3440", "#6F7D8C", "#C9D3DD", "#8FB3FF"),
    ("#2A0F2E", "#7A2A6E", "#E08AC8", "#FF5FA2"),
    ("#1E2416", "#5A6B2E", "#B8C46A", "#E2F06B"),
    ("#2B1E0A", "#8A6A1F", "#F2CC5B", "#FFE27A"),
    ("#1A0B0B", "#7A1F1F", "#E0573A", "#2FA39A"),
    ("#1F0E05", "#9A3A0B", "#FF8A2A", "#FFD15C"),
    ("#240509", "#8E1020", "#D9A066", "#FF3B3B"),
    ("#14161C", "#3D4A3A", "#C7C25A", "#9BFF6B"),
    ("#06121F", "#1F4E6E", "#BEEBFF", "#7FE3FF"),
]
THEME = ["limbo", "storm", "rain", "gold", "swamp", "tombs", "blood", "sulphur", "ice"]
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")


def mix(a, b, t):
    """Blends two #RRGGBB colours; t = 0 gives a, 1 gives b."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(pa, pb))


def svg(w, h, comment, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" '
            f'height="{h}">\n  <!-- {comment} -->\n{body}</svg>\n')


def write(name, text):
    """Writes assets/sprites/<name>.svg, making its folder when needed."""
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
