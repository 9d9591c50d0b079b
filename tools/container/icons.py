"""Toolbar icons (settings, new game, withdraw, go home, redo, grid view) and the reward picture,
at any size.

The icons are round lacquer-red buttons with a gold rim and an ivory symbol, readable on every
board background; the reward is a skewer of candied hawthorns (冰糖葫芦), the Chinese bonbon.
"""
import math

from PIL import ImageChops

from drawing import Canvas, mix

LACQUER_TOP, LACQUER_BOTTOM = (214, 52, 46, 255), (120, 14, 18, 255)
GOLD = (226, 182, 88, 255)
IVORY = (255, 246, 222, 255)


def _button(size):
    c = Canvas(size, size)
    pad = size * 0.04
    c.paint((0, 0, 0, 90), c.blur(c.ellipse(pad + size * 0.02, pad + size * 0.05,
                                             size - pad + size * 0.02, size - pad + size * 0.03), 0.8))
    outer = c.ellipse(pad, pad, size - pad - size * 0.02, size - pad - size * 0.02)
    c.paint(c.vertical_gradient(mix(GOLD, (255, 240, 190, 255), 0.5), mix(GOLD, (120, 80, 20, 255), 0.4)), outer)
    rim = size * 0.07
    inner = c.ellipse(pad + rim, pad + rim, size - pad - size * 0.02 - rim, size - pad - size * 0.02 - rim)
    c.paint(c.vertical_gradient(LACQUER_TOP, LACQUER_BOTTOM), inner)
    gloss = c.ellipse(size * 0.24, size * 0.14, size * 0.74, size * 0.44)
    c.paint((255, 255, 255, 55), c.blur(gloss, size * 0.03))
    return c


def _symbol(c, mask):
    """Ivory symbol with a faint dark shadow below it."""
    shadow = mask.transform(mask.size, 0, (1, 0, -0.0 * c.s, 0, 1, -0.03 * c.width * c.s))
    c.paint((60, 0, 0, 120), c.blur(shadow, c.width * 0.02))
    c.paint(IVORY, mask)


def _arc_points(cx, cy, r, start_deg, end_deg, steps=40):
    return [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
            for a in (start_deg + (end_deg - start_deg) * i / steps for i in range(steps + 1))]


def settings_icon(size):
    c = _button(size)
    cx = cy = size * 0.49
    r_out, r_in, teeth = size * 0.27, size * 0.20, 8
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / (teeth * 4)
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    gear = ImageChops.subtract(c.polygon(pts), c.ellipse(cx - size * 0.085, cy - size * 0.085,
                                                         cx + size * 0.085, cy + size * 0.085))
    _symbol(c, gear)
    return c.result()


def _curved_arrow(size, mirrored):
    c = _button(size)
    cx, cy, r = size * 0.50, size * 0.53, size * 0.19
    arc = _arc_points(cx, cy, r, 200, 470)
    head_tip = (cx - r * 1.55, cy - r * 0.45)
    head = [head_tip, (cx - r * 0.55, cy - r * 1.15), (cx - r * 0.70, cy + r * 0.15)]
    if mirrored:
        arc = [(size - x, y) for x, y in arc]
        head = [(size - x, y) for x, y in head]
    line = c.stroke(arc[8:], size * 0.085)
    mask = ImageChops.lighter(line, c.polygon(head))
    _symbol(c, mask)
    return c.result()


def withdraw_icon(size):
    return _curved_arrow(size, mirrored=False)


def redo_icon(size):
    return _curved_arrow(size, mirrored=True)


def grid_icon(size):
    c = _button(size)
    mask = c.mask()
    cell, gap = size * 0.105, size * 0.04
    start = size * 0.49 - (3 * cell + 2 * gap) / 2
    for row in range(3):
        for col in range(3):
            x, y = start + col * (cell + gap), start + row * (cell + gap)
            mask = ImageChops.lighter(mask, c.rounded(x, y, x + cell, y + cell, cell * 0.25))
    _symbol(c, mask)
    return c.result()


def new_game_icon(size):
    """A fresh tile with a plus: a new deal, not the settings' gear."""
    c = _button(size)
    x0, y0, x1, y1 = size * 0.31, size * 0.24, size * 0.67, size * 0.74
    frame = ImageChops.subtract(c.rounded(x0, y0, x1, y1, size * 0.06),
                                c.rounded(x0 + size * 0.055, y0 + size * 0.055, x1 - size * 0.055,
                                          y1 - size * 0.055, size * 0.03))
    cx, cy, arm, bar = (x0 + x1) / 2, (y0 + y1) / 2, size * 0.11, size * 0.035
    plus = ImageChops.lighter(c.rounded(cx - arm, cy - bar, cx + arm, cy + bar, bar * 0.5),
                              c.rounded(cx - bar, cy - arm, cx + bar, cy + arm, bar * 0.5))
    _symbol(c, ImageChops.lighter(frame, plus))
    return c.result()


def home_icon(size):
    """A house: back to the board, not the withdraw arrow."""
    c = _button(size)
    cx = size * 0.49
    roof = c.polygon([(cx, size * 0.22), (cx + size * 0.25, size * 0.47), (cx - size * 0.25, size * 0.47)])
    body = c.rounded(cx - size * 0.17, size * 0.44, cx + size * 0.17, size * 0.72, size * 0.02)
    door = c.rounded(cx - size * 0.05, size * 0.56, cx + size * 0.05, size * 0.73, size * 0.015)
    _symbol(c, ImageChops.subtract(ImageChops.lighter(roof, body), door))
    return c.result()


def reward_picture(width, height):
    """Candied hawthorns on a bamboo skewer, glossy red under a coat of clear sugar."""
    c = Canvas(width, height)
    stick_x = width * 0.5
    c.paint((206, 170, 104, 255), c.rounded(stick_x - width * 0.035, height * 0.04, stick_x + width * 0.035,
                                            height * 0.98, width * 0.03))
    c.paint((150, 110, 50, 255), c.rounded(stick_x + width * 0.005, height * 0.04, stick_x + width * 0.035,
                                           height * 0.98, width * 0.02))
    radius = width * 0.27
    for i in range(3):
        cy = height * 0.08 + radius * (1.0 + 1.6 * i) + 2
        cx = stick_x + (width * 0.03 if i % 2 else -width * 0.03)
        c.paint((0, 0, 0, 70), c.blur(c.ellipse(cx - radius + 1, cy - radius + 2, cx + radius + 1,
                                                  cy + radius + 2), 1.0))
        ball = c.ellipse(cx - radius, cy - radius, cx + radius, cy + radius)
        c.paint(c.radial_gradient((cx - radius * 0.35, cy - radius * 0.4), radius * 1.6,
                                  (255, 92, 70, 255), (128, 6, 16, 255)), ball)
        sugar = c.ellipse(cx - radius * 0.62, cy - radius * 0.78, cx + radius * 0.05, cy - radius * 0.22)
        c.paint((255, 255, 255, 170), c.blur(sugar, radius * 0.08))
        c.paint((255, 255, 255, 230), c.ellipse(cx - radius * 0.45, cy - radius * 0.62,
                                                  cx - radius * 0.22, cy - radius * 0.40))
        c.paint((255, 220, 200, 70), ImageChops.subtract(ball, c.ellipse(
            cx - radius * 0.92, cy - radius * 0.92, cx + radius * 0.88, cy + radius * 0.9)))
    return c.result()


def record_icon(size):
    """The " Record " button: rising bars and a trend line, the learning record at a glance."""
    c = _button(size)
    mask = c.mask()
    base_y, left, bar, gap = size * 0.70, size * 0.27, size * 0.115, size * 0.05
    for i, height in enumerate((0.16, 0.26, 0.36)):
        x = left + i * (bar + gap)
        mask = ImageChops.lighter(mask, c.rounded(x, base_y - size * height, x + bar, base_y,
                                                  size * 0.015))
    mask = ImageChops.lighter(mask, c.rounded(size * 0.22, base_y + size * 0.03, size * 0.76,
                                              base_y + size * 0.065, size * 0.015))
    _symbol(c, mask)
    trend = c.stroke([(size * 0.26, size * 0.47), (size * 0.42, size * 0.38), (size * 0.52, size * 0.42),
                      (size * 0.70, size * 0.26)], size * 0.035)
    c.paint(GOLD, trend)
    return c.result()
