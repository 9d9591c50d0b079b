"""The game's own emblem: tiles bearing the characters 字 and 汉, for the logo and the app icon.

The characters are drawn with LXGW WenKai Bold (Debian fonts-lxgw-wenkai, OFL); the pictures
hold only their rendered shapes.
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


def logo(size):
    """One tile with a red 字, centred in a square."""
    c = Canvas(size, size)
    tile = _tile_with_char(round(size * 0.94), "字", (196, 28, 36, 255))
    out = c.result()
    out.alpha_composite(tile, ((size - tile.width) // 2, (size - tile.height) // 2))
    return out


def app_icon(size):
    """Two stacked tiles: a green 汉 behind, a red 字 in front."""
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    back = _tile_with_char(round(size * 0.80), "汉", (18, 110, 70, 255), "B")
    front = _tile_with_char(round(size * 0.80), "字", (196, 28, 36, 255))
    out.alpha_composite(back, (round(size * 0.30), round(size * 0.02)))
    out.alpha_composite(front, (round(size * 0.04), round(size * 0.18)))
    return out
