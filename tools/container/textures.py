"""The two background textures, seamless under the board's way of tiling them.

The board lays copies w - 1 pixels apart (and h - 1 apart downwards), so each copy's last column
and row lie under the next copy's first. A picture tiles without a seam when its last column
equals its first and its last row its first: every pattern here repeats with period w - 1 and
h - 1 and is sampled over w and h pixels.
"""
import math

from PIL import Image

from drawing import mix


def periodic(period, draw):
    """A (period + 1)-pixel square picture whose pixel (x, y) is draw(x mod period, y mod period)."""
    size = period + 1
    img = Image.new("RGB", (size, size))
    img.putdata([draw(x % period, y % period) for y in range(size) for x in range(size)])
    return img


def lattice_paper():
    """Texture 1: pale rice paper with a thin celadon fret (回) lattice; few colours, tiny file."""
    period = 32
    paper, line, dot = (246, 243, 230), (200, 220, 200), (224, 232, 216)

    def draw(x, y):
        # An outer square frame and an inner square: the 回 shape, one per period.
        for lo, hi in ((2, 29), (10, 21)):
            on_edge = (x in (lo, hi) and lo <= y <= hi) or (y in (lo, hi) and lo <= x <= hi)
            if on_edge:
                return line
        if (x, y) in ((15, 15), (16, 16), (15, 16), (16, 15)):
            return line
        if (x + y) % 4 == 0 and (x < 2 or x > 29 or y < 2 or y > 29):
            return dot
        return paper
    return periodic(period, draw).quantize(4, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def _value_noise(period, cells_x, cells_y, seed):
    """Smooth noise repeating every `period` pixels, from a cells_x x cells_y random lattice
    (fewer cells across than down draws streaks along x, like wood fibres)."""
    state = seed

    def rand():
        nonlocal state
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        return state / 0x7FFFFFFF
    grid = [[rand() for _ in range(cells_x)] for _ in range(cells_y)]

    def smooth(t):
        return t * t * (3 - 2 * t)

    def noise(x, y):
        gx, gy = x * cells_x / period, y * cells_y / period
        x0, y0 = int(gx) % cells_x, int(gy) % cells_y
        x1, y1 = (x0 + 1) % cells_x, (y0 + 1) % cells_y
        tx, ty = smooth(gx - int(gx)), smooth(gy - int(gy))
        top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
        bottom = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
        return top + (bottom - top) * ty
    return noise


def rosewood():
    """Texture 2: dark polished rosewood: wavy growth rings and fine fibres along the grain."""
    period = 192
    waves = _value_noise(period, 3, 4, 7)
    fibres = _value_noise(period, 5, 72, 11)
    pores = _value_noise(period, 24, 96, 13)
    dark, mid, light = (30, 12, 10), (66, 28, 20), (112, 54, 34)

    def draw(x, y):
        phase = 5 * y / period + 1.6 * waves(x, y)
        rings = (0.5 + 0.5 * math.sin(2 * math.pi * phase)) ** 4
        t = 0.55 * rings + 0.35 * fibres(x, y) + 0.1 * pores(x, y)
        return mix(dark, mid, t * 2) if t < 0.5 else mix(mid, light, (t - 0.5) * 2)
    return periodic(period, draw)
