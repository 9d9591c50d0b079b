"""Tile bodies: the face of a thick ivory tile and its visible side edges.

Higher layers are drawn up and to the left of the tiles beneath and later tiles over earlier
ones, so a tile's thickness shows to the right and below, in a strip as wide as the layout's
overlap: 13 % of the width and 15 % of the height. The game stretches the picture to
TileWidth x TileHeight (TileWidth = TileHeight x 78 / 100), so the picture keeps that shape.
Each style has an ivory front layer on a coloured back layer, like real tiles; the highlighted
body is lit warm gold with a glowing rim.
"""
from dataclasses import dataclass

from PIL import ImageChops

from drawing import Canvas, mix

WIDTH, HEIGHT = 117, 150
SIDE_X, SIDE_Y = 0.13 * WIDTH, 0.15 * HEIGHT


@dataclass(frozen=True)
class TileStyle:
    face_top: tuple
    face_bottom: tuple
    ivory_side: tuple
    back: tuple          # the coloured back layer
    rim: tuple           # the thin line around the face


STYLES = {
    "A": TileStyle((255, 253, 244), (238, 230, 210), (226, 214, 186), (22, 122, 84), (170, 150, 112)),
    "B": TileStyle((253, 253, 250), (232, 233, 228), (214, 212, 200), (32, 74, 150), (140, 140, 150)),
    "C": TileStyle((255, 250, 236), (242, 226, 196), (230, 206, 166), (158, 34, 40), (176, 130, 90)),
}

_LIT_TOP, _LIT_BOTTOM = (255, 255, 222), (255, 226, 128)
_GLOW = (255, 190, 30)


def draw_tile(style, highlighted, width=WIDTH, height=HEIGHT):
    c = Canvas(width, height)
    side_x, side_y = SIDE_X * width / WIDTH, SIDE_Y * height / HEIGHT
    face_w, face_h = width - side_x, height - side_y
    radius = 0.11 * face_w
    # The body: the face's outline swept down-right, ivory first, then the coloured back.
    steps = 28
    for i in range(steps, -1, -1):
        t = i / steps
        if t > 0.5:
            colour = mix(style.back, (0, 0, 0), 0.35 * (t - 0.5))
        else:
            colour = mix(style.ivory_side, (90, 80, 60), 0.45 * t)
        if highlighted:
            colour = mix(colour, (255, 230, 150), 0.12)
        x, y = t * side_x, t * side_y
        c.paint(colour + (255,), c.rounded(x, y, x + face_w, y + face_h, radius))
    # Seam between the ivory and the back, and a darker bottom than right side (light from top left).
    x, y = 0.5 * side_x, 0.5 * side_y
    seam = c.rounded(x, y, x + face_w, y + face_h, radius)
    c.paint((60, 40, 20, 70), c.blur(seam, 0.4))
    below = c.mask()
    below.paste(255, c.box(0, face_h, width, height))
    c.paint((0, 0, 0, 38), ImageChops.multiply(below, c.rounded(side_x, side_y, width, height, radius)))
    # The face.
    face = c.rounded(0, 0, face_w, face_h, radius)
    top, bottom = (_LIT_TOP, _LIT_BOTTOM) if highlighted else (style.face_top, style.face_bottom)
    c.paint(c.vertical_gradient(top + (255,), bottom + (255,), 0, face_h), face)
    # Bevel: a bright upper-left edge and a soft darker inner lower-right edge.
    inner = c.rounded(1.2, 1.2, face_w - 1.2, face_h - 1.2, radius - 1)
    ring = ImageChops.subtract(face, inner)
    c.paint(style.rim + (200,), ring)
    highlight = ImageChops.subtract(inner, c.rounded(2.2, 2.2, face_w - 0.6, face_h - 0.6, radius - 1))
    c.paint((255, 255, 255, 190), highlight)
    shade = ImageChops.subtract(inner, c.rounded(0.6, 0.6, face_w - 2.4, face_h - 2.4, radius - 1.5))
    c.paint((120, 100, 70, 60), c.blur(shade, 0.6))
    if highlighted:
        glow = ImageChops.subtract(face, c.rounded(3, 3, face_w - 3, face_h - 3, radius - 2))
        c.paint(_GLOW + (235,), c.blur(glow, 1.6))
        c.paint((255, 150, 0, 255), ring)
    # A soft sheen across the upper face.
    sheen = c.rounded(face_w * 0.12, face_h * 0.05, face_w * 0.88, face_h * 0.32, radius)
    c.paint((255, 255, 255, 60), c.blur(sheen, 2.5))
    return c.result()
