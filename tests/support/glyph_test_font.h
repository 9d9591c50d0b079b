#pragma once
#include <QByteArray>
#include <QString>

// tests/data/glyph_test.ttf, family "Quorvel Glyph Test" (made by tests/data/make_glyph_test_font.py):
// real glyphs for 大 山 水 一, the placeholder box for 丁, an empty glyph for 乙, nothing else.
inline const QString kGlyphTestFamily = QStringLiteral("Quorvel Glyph Test");

// The font file's bytes; empty when it cannot be read.
QByteArray GlyphTestFontData();
