"""Font operations the four font blocks share: subsetting, CFF to TrueType, renaming, saving."""
import io

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable

# Besides the characters: ASCII, Latin-1 letters, pinyin with tone marks, and the punctuation
# (Western, CJK and full-width) that the game's texts use.
EXTRA_CODE_POINTS = sorted(
    set(range(0x20, 0x7F))
    | set(range(0xA0, 0x100))
    | {ord(c) for c in "āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüńňǹḿĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙ"}
    | set(range(0x2010, 0x2028)) | {0x2030, 0x2032, 0x2033, 0x203B}
    | set(range(0x3000, 0x3012)) | set(range(0x3014, 0x301C))
    | set(range(0xFF01, 0xFF5F)))

# Names that carry the source font's identity; they all give way to the new family.
_IDENTITY_NAME_IDS = {1, 2, 3, 4, 6, 16, 17, 18, 20, 21, 22, 25}
# Smooth at every size: the converted outlines carry no hinting.
_GASP_ALL_SIZES = {0xFFFF: 0x000F}


def subset_font(font, code_points, keep_hinting=True):
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "vhea", "vmtx", "VORG",
                            "DSIG", "meta", "STAT"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.hinting = keep_hinting
    options.desubroutinize = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=code_points)
    subsetter.subset(font)


def cff_to_truetype(font, max_error=1.0):
    """Replaces CFF outlines by quadratic TrueType outlines (the platforms expect TrueType)."""
    if "CFF " not in font:
        return
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        tt_pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(tt_pen, max_error, reverse_direction=True))
        glyphs[name] = tt_pen.glyph()
    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    del font["CFF "]
    glyf.compile(font)
    hmtx = font["hmtx"]
    for name, glyph in glyphs.items():
        width = hmtx.metrics[name][0]
        hmtx.metrics[name] = (width, getattr(glyph, "xMin", 0) if glyph.numberOfContours else 0)
    maxp = font["maxp"] = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    for field in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, field, 0)
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font.sfntVersion = "\x00\x01\x00\x00"
    gasp = font["gasp"] = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = dict(_GASP_ALL_SIZES)


def rename(font, family):
    """Gives the font the family `family` as a regular face; copyright, trademark, designer,
    version and license records stay."""
    name = font["name"]
    version = name.getDebugName(5) or "Version 1.0"
    name.names = [rec for rec in name.names if rec.nameID not in _IDENTITY_NAME_IDS]
    records = {1: family, 2: "Regular", 3: f"{family}:{version}", 4: family, 6: family}
    for name_id, text in records.items():
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)
    name.names.sort(key=lambda r: (r.platformID, r.platEncID, r.langID, r.nameID))
    os2 = font["OS/2"]
    os2.usWeightClass = 400
    os2.fsSelection = (os2.fsSelection & ~0b1100001) | 0b1000000   # REGULAR, not BOLD/ITALIC
    font["head"].macStyle = 0
    if "CFF " in font:
        font["CFF "].cff.fontNames = [family]


def missing_code_points(font, wanted):
    """Which of `wanted` the font cannot show (they stay out of its character map)."""
    cmap = font.getBestCmap() or {}
    return [cp for cp in wanted if cp not in cmap]


def to_bytes(font):
    out = io.BytesIO()
    font.save(out, reorderTables=True)
    return out.getvalue()
