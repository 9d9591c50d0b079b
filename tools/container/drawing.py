"""Small drawing helpers over Pillow: supersampled canvases, gradients, glows, PNG within a budget."""
import io
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SUPERSAMPLE = 4


class Canvas:
    """An RGBA image drawn at SUPERSAMPLE times the size and reduced at the end (antialiasing).
    Coordinates are given in output pixels (floats allowed)."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.s = SUPERSAMPLE
        self.image = Image.new("RGBA", (width * self.s, height * self.s), background)

    def box(self, x0, y0, x1, y1):
        s = self.s
        return [round(x0 * s), round(y0 * s), round(x1 * s) - 1, round(y1 * s) - 1]

    def points(self, pts):
        return [(x * self.s, y * self.s) for x, y in pts]

    def mask(self):
        return Image.new("L", self.image.size, 0)

    def paint(self, fill, mask):
        """Paints `fill` (a colour or an RGBA image of canvas size) through `mask`."""
        if isinstance(fill, tuple):
            fill = Image.new("RGBA", self.image.size, fill)
        layer = fill.copy()
        alpha = ImageChops.multiply(layer.getchannel("A"), mask)
        layer.putalpha(alpha)
        self.image.alpha_composite(layer)

    def rounded(self, x0, y0, x1, y1, radius):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self.box(x0, y0, x1, y1), radius=radius * self.s, fill=255)
        return m

    def ellipse(self, x0, y0, x1, y1):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.box(x0, y0, x1, y1), fill=255)
        return m

    def polygon(self, pts):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self.points(pts), fill=255)
        return m

    def stroke(self, pts, width, closed=False):
        m = self.mask()
        draw = ImageDraw.Draw(m)
        pts = self.points(pts + ([pts[0]] if closed else []))
        draw.line(pts, fill=255, width=max(1, round(width * self.s)), joint="curve")
        r = width * self.s / 2
        for x, y in (pts[0], pts[-1]):
            draw.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    def blur(self, mask, radius):
        return mask.filter(ImageFilter.GaussianBlur(radius * self.s))

    def vertical_gradient(self, top, bottom, y0=0, y1=None):
        return gradient(self.image.size, top, bottom, y0 * self.s, (y1 or self.height) * self.s)

    def radial_gradient(self, centre, radius, inner, outer):
        return radial(self.image.size, (centre[0] * self.s, centre[1] * self.s), radius * self.s,
                      inner, outer)

    def result(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def gradient(size, top, bottom, y0, y1):
    """Vertical gradient from colour `top` at y0 to `bottom` at y1 (RGBA image of `size`)."""
    w, h = size
    column = Image.new("RGBA", (1, h))
    span = max(1.0, y1 - y0)
    column.putdata([mix(top, bottom, min(1.0, max(0.0, (y - y0) / span))) for y in range(h)])
    return column.resize((w, h))


def radial(size, centre, radius, inner, outer):
    """Radial gradient from `inner` at `centre` to `outer` at `radius` and beyond."""
    w, h = size
    sw, sh = max(1, w // 4), max(1, h // 4)
    fx, fy = w / sw, h / sh
    data = []
    for y in range(sh):
        for x in range(sw):
            d = math.hypot((x + 0.5) * fx - centre[0], (y + 0.5) * fy - centre[1]) / radius
            data.append(mix(inner, outer, min(1.0, d)))
    img = Image.new("RGBA", (sw, sh))
    img.putdata(data)
    return img.resize((w, h), Image.BICUBIC)


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    return out.getvalue()


def fit_png(image, limit, what):
    """The image as PNG within `limit` bytes: full colour if it fits, else fewer colours."""
    data = png_bytes(image)
    if len(data) <= limit:
        return data
    for colours in (256, 192, 128, 96, 64, 48, 32, 24, 16):
        quantized = image.quantize(colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
        data = png_bytes(quantized)
        if len(data) <= limit:
            return data
    raise ValueError(f"picture {what}: {len(data)} bytes even with 16 colours, "
                     f"{len(data) - limit} over its {limit}-byte slot")
