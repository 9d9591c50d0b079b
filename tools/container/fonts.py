"""Blocks 7 to 10: the four TrueType fonts, subset to the game's characters and renamed.

1 "KaiTi"       regular script: LXGW WenKai Regular (Debian fonts-lxgw-wenkai, OFL 1.1)
2 "JDMEIHEIJ"   bold sans: Noto Sans CJK SC Bold (Debian fonts-noto-cjk, OFL 1.1), CFF converted
3 "MSXINGKAIJ"  running script: Zhi Mang Xing (npm @fontsource/zhi-mang-xing, OFL 1.1), whose
                web pieces are joined into one font
4 "JDJZHUANF"   traditional forms: Noto Serif CJK TC Regular (fonts-noto-cjk, OFL 1.1); every
                simplified character of the lists shows the glyph of its traditional form

The OFL's reserved names forbid a modified font to keep its name, hence the renaming; the
copyright, trademark and license records stay.
"""
from pathlib import Path

from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

import font_tools
import sources

FAMILIES = ("KaiTi", "JDMEIHEIJ", "MSXINGKAIJ", "JDJZHUANF")


def _open(path, family_name=None):
    if not Path(path).is_file():
        raise sources.SourceError(f"font {path} is missing (Debian packages fonts-lxgw-wenkai, "
                                  "fonts-noto-cjk; npm ci in tools/container)")
    if str(path).endswith(".ttc"):
        for number in range(32):
            font = TTFont(path, fontNumber=number, recalcTimestamp=False, lazy=False)
            if font["name"].getDebugName(1) == family_name:
                return font
        raise sources.SourceError(f"{path} holds no face named {family_name}")
    return TTFont(path, recalcTimestamp=False)


def _finish(font, family, code_points):
    font_tools.cff_to_truetype(font)
    font_tools.rename(font, family)
    missing = font_tools.missing_code_points(font, code_points)
    return font_tools.to_bytes(font), missing


def kai_font(chars):
    wanted = [ord(c) for c in chars]
    font = _open(sources.KAI_FONT)
    font_tools.subset_font(font, wanted + font_tools.EXTRA_CODE_POINTS)
    return _finish(font, FAMILIES[0], wanted)


def hei_font(chars):
    wanted = [ord(c) for c in chars]
    font = _open(sources.HEI_FONT, "Noto Sans CJK SC")
    font_tools.subset_font(font, wanted + font_tools.EXTRA_CODE_POINTS, keep_hinting=False)
    return _finish(font, FAMILIES[1], wanted)


def _zhi_mang_xing_pieces():
    folder = sources.ZHI_MANG_XING / "files"
    pieces = sorted(folder.glob("zhi-mang-xing-*-400-normal.woff2"))
    if not pieces:
        raise sources.SourceError(f"no font pieces in {folder}: run npm ci in {sources.TOOL_DIR}")
    latin = [p for p in pieces if "latin" in p.name]
    return latin + [p for p in pieces if p not in latin]


def join_pieces(paths, code_points):
    """One TrueType font from web-font pieces of the same font (glyph names agree across pieces)."""
    wanted = set(code_points)
    base = TTFont(paths[0], recalcTimestamp=False)
    base.flavor = None
    glyphs, metrics, mapping = {}, {}, {}

    def take(piece, name):
        if name in glyphs:
            return
        glyph = piece["glyf"][name]
        glyph.removeHinting()
        glyphs[name] = glyph
        metrics[name] = piece["hmtx"].metrics[name]
        if glyph.isComposite():
            for component in glyph.components:
                take(piece, component.glyphName)

    for path in paths:
        piece = base if path == paths[0] else TTFont(path, recalcTimestamp=False)
        take(piece, ".notdef")
        for cp, name in sorted(piece.getBestCmap().items()):
            if cp in wanted and cp not in mapping:
                take(piece, name)
                mapping[cp] = name
    order = [".notdef"] + sorted(n for n in glyphs if n != ".notdef")
    base.setGlyphOrder(order)
    base["glyf"].glyphOrder = order
    base["glyf"].glyphs = glyphs
    base["hmtx"].metrics = metrics
    for tag in ("prep", "fpgm", "cvt ", "hdmx", "LTSH", "GSUB", "GPOS", "GDEF"):
        if tag in base:
            del base[tag]
    base["post"].formatType = 2.0
    base["post"].extraNames = []
    base["post"].mapping = {}
    base["post"].glyphOrder = order
    cmap = base["cmap"] = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = []
    for platform, encoding in ((0, 3), (3, 1)):
        table = CmapSubtable.newSubtable(4)
        table.platformID, table.platEncID, table.language = platform, encoding, 0
        table.cmap = dict(mapping)
        cmap.tables.append(table)
    base["OS/2"].updateFirstAndLastCharIndex(base)
    base["OS/2"].recalcUnicodeRanges(base)
    return base


def running_script_font(chars):
    wanted = [ord(c) for c in chars]
    font = join_pieces(_zhi_mang_xing_pieces(), wanted + font_tools.EXTRA_CODE_POINTS)
    font_tools.subset_font(font, wanted + font_tools.EXTRA_CODE_POINTS, keep_hinting=False)
    return _finish(font, FAMILIES[2], wanted)


def traditional_font(chars, forms):
    """Code points of the simplified characters map to the glyphs of their traditional forms."""
    wanted = [ord(c) for c in chars]
    font = _open(sources.TRADITIONAL_FONT, "Noto Serif CJK TC")
    trad_points = sorted({ord(forms[c]) for c in chars})
    font_tools.subset_font(font, trad_points + font_tools.EXTRA_CODE_POINTS, keep_hinting=False)
    for table in font["cmap"].tables:
        if table.isUnicode():
            for char in chars:
                glyph = table.cmap.get(ord(forms[char]))
                if glyph is not None:
                    table.cmap[ord(char)] = glyph
    return _finish(font, FAMILIES[3], wanted)


def drawable_by_all(candidates):
    """The characters that the regular, sans and running-script sources can all draw."""
    covered = []
    kai = TTFont(sources.KAI_FONT, lazy=True).getBestCmap()
    hei = _open_lazy_face(sources.HEI_FONT, "Noto Sans CJK SC").getBestCmap()
    running = set()
    for path in _zhi_mang_xing_pieces():
        running.update(TTFont(path, lazy=True).getBestCmap())
    for char in candidates:
        if ord(char) in kai and ord(char) in hei and ord(char) in running:
            covered.append(char)
    return set(covered)


def _open_lazy_face(path, family_name):
    for number in range(32):
        font = TTFont(path, fontNumber=number, lazy=True)
        if font["name"].getDebugName(1) == family_name:
            return font
    raise sources.SourceError(f"{path} holds no face named {family_name}")


def build_fonts(chars, forms):
    """[(family, bytes, missing code points)] in block order."""
    results = []
    for family, (data, missing) in zip(FAMILIES, (kai_font(chars), hei_font(chars),
                                                  running_script_font(chars),
                                                  traditional_font(chars, forms))):
        results.append((family, data, missing))
    return results
