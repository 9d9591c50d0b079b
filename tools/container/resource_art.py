"""The game's own emblem, tiles bearing the characters 字 and 汉, for the app icon; and the help
badge that the logo shows.

The characters are drawn with LXGW WenKai Bold (Debian fonts-lxgw-wenkai, OFL), the question mark
with DejaVu Sans Bold (free licence); the pictures hold only their rendered shapes.
"""
from PIL import Image, ImageDraw, ImageFont

from drawing import Canvas
import tiles

GLYPH_FONT = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf"


def _tile_with_char(height, char, colour, style="A"):
    width = round(height * 78 / 100)
    tile = tiles.draw_tile(tiles.STYLES[style], False, width * 4, height * 4)
    face_w = width * 4 * (1 - 0.13)
    face_h = height * 4 * (1 - 0.15)
    font = ImageFont.truetype(GLYPH_FONT, round(face_h * 0.62))
    glyph = Image.new("L", tile.size, 0)
    draw = ImageDraw.Draw(glyph)
    draw.text((face_w / 2, face_h / 2), char, font=font, fill=255, anchor="mm")
    ink = Image.new("RGBA", tile.size, colour)
    ink.putalpha(glyph)
    tile.alpha_composite(ink)
    return tile.resize((width, height), Image.LANCZOS)


HELP_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def logo(size):
    """The help badge: a round blue seal with a white question mark. Round and blue, it is neither
    a tile nor one of the red toolbar buttons."""
    c = Canvas(size, size)
    pad = size * 0.05
    c.paint((0, 0, 0, 80), c.blur(c.ellipse(pad + size * 0.01, pad + size * 0.04, size - pad + size * 0.01,
                                             size - pad + size * 0.03), 1.0))
    c.paint(c.vertical_gradient((250, 250, 255, 255), (170, 190, 220, 255)),
            c.ellipse(pad, pad, size - pad, size - pad))
    rim = size * 0.06
    c.paint(c.vertical_gradient((66, 133, 226, 255), (16, 58, 140, 255)),
            c.ellipse(pad + rim, pad + rim, size - pad - rim, size - pad - rim))
    c.paint((255, 255, 255, 60), c.blur(c.ellipse(size * 0.26, size * 0.14, size * 0.74, size * 0.42), size * 0.03))
    glyph = c.mask()
    font = ImageFont.truetype(HELP_FONT, round(size * 0.56 * c.s))
    ImageDraw.Draw(glyph).text((size * c.s / 2, size * c.s * 0.52), "?", font=font, fill=255, anchor="mm")
    c.paint((255, 255, 255, 255), glyph)
    return c.result()


def app_icon(size):
    """Two stacked tiles: a green 汉 behind, a red 字 in front."""
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    back = _tile_with_char(round(size * 0.80), "汉", (18, 110, 70, 255), "B")
    front = _tile_with_char(round(size * 0.80), "字", (196, 28, 36, 255))
    out.alpha_composite(back, (round(size * 0.30), round(size * 0.02)))
    out.alpha_composite(front, (round(size * 0.04), round(size * 0.18)))
    return out
