#include "media/glyph_test.h"
#include "glyph_test_font.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

const QString kTestFamily = kGlyphTestFamily;

class HasGlyphTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fontId = QFontDatabase::addApplicationFontFromData(GlyphTestFontData());
    }
    static void TearDownTestSuite()
    {
        if (fontId >= 0)
            QFontDatabase::removeApplicationFont(fontId);
        fontId = -1;
    }
    void SetUp() override { ASSERT_GE(fontId, 0) << "tests/data/glyph_test.ttf could not be installed"; }

    static int fontId;
};

int HasGlyphTest::fontId = -1;

QFont BoardFont(const QString& face, int pixelSize, bool bold)
{
    QFont font(face);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The family that actually draws `c` in `font`, after Qt's fallback.
QString DrawingFamily(QChar c, const QFont& font)
{
    QTextLayout layout(QString(c), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty() || runs[0].glyphIndexes().value(0) == 0)
        return {};
    return runs[0].rawFont().familyName();
}

}  // namespace

TEST_F(HasGlyphTest, OnlyRealOutlinesOfTheBoardFontItselfCount)
{
    struct Case {
        QChar c;
        bool expected;
        const char* why;
    };
    const std::vector<Case> cases{
        {QChar(0x5927), true, "大: a real glyph"},
        {QChar(0x5C71), true, "山: a real glyph"},
        {QChar(0x6C34), true, "水: a real glyph of two contours"},
        {QChar(0x4E00), true, "一: the simplest real glyph"},
        {QChar(0x4E01), false, "丁: mapped to the placeholder box"},
        {QChar(0x4E59), false, "乙: mapped to an empty glyph"},
        {QChar(0x9F99), false, "龙: not in the font at all"},
        {QChar('A'), false, "A: not in the font at all"},
    };
    for (const QFont& font : {BoardFont(kTestFamily, 60, false), BoardFont(kTestFamily, 13, true),
                              BoardFont(kTestFamily.toLower(), 87, false)}) {
        GlyphTester tester(font);
        for (const Case& c : cases) {
            EXPECT_EQ(HasGlyph(c.c, font), c.expected) << c.why << " at " << font.pixelSize() << " px";
            for (int ask = 0; ask < 2; ++ask)  // the second answer comes from the tester's memory
                EXPECT_EQ(tester.HasGlyph(c.c), c.expected) << c.why << " asked " << ask + 1 << " times";
        }
    }
    EXPECT_TRUE(HasGlyph(QChar(0x5927), kTestFamily));
    EXPECT_FALSE(HasGlyph(QChar(0x4E01), kTestFamily));
}

TEST_F(HasGlyphTest, ASubstituteFaceDoesNotCount)
{
    // Qt (like fontconfig's aliases) may answer a request for a missing face with another font
    // that has the character; that is not the board font having it.
    const QString missing = QStringLiteral("Quorvel Missing Face");
    QFont::insertSubstitution(missing, kTestFamily);
    const QFont font = BoardFont(missing, 60, false);
    EXPECT_EQ(DrawingFamily(QChar(0x5927), font).compare(kTestFamily, Qt::CaseInsensitive), 0)
        << "the substitute draws 大";
    EXPECT_FALSE(HasGlyph(QChar(0x5927), font));
    EXPECT_FALSE(HasGlyph(QChar(0x5927), missing));
    EXPECT_FALSE(GlyphTester(font).HasGlyph(QChar(0x5927)));
    QFont::removeSubstitutions(missing);
}

TEST_F(HasGlyphTest, AFallbackFontsGlyphDoesNotCount)
{
    const QFont font = BoardFont(kTestFamily, 60, false);
    const QString fallback = DrawingFamily(QChar(0x9F99), font);
    if (fallback.isEmpty())
        GTEST_SKIP() << "no system font draws 龙, so there is no fallback to be fooled by";
    ASSERT_NE(fallback, kTestFamily) << "the screen shows 龙 in another font";
    EXPECT_FALSE(HasGlyph(QChar(0x9F99), font));

    // A face that is not installed at all: Qt substitutes a font that may well have the character.
    const QFont missing = BoardFont("JDJZHUANF Not Installed", 60, false);
    ASSERT_FALSE(DrawingFamily(QChar(0x9F99), missing).isEmpty());
    EXPECT_FALSE(HasGlyph(QChar(0x9F99), missing));
    EXPECT_FALSE(HasGlyph(QChar(0x5927), missing));
}

TEST_F(HasGlyphTest, OutlineSizesOfTheFontsGlyphsMatchTheirNativeLayout)
{
    // Expected sizes counted from the font's own glyf points: 16 per contour, per record 4, per
    // point listed 8, implied on-curve points and the closing line left out.
    QRawFont raw = QRawFont::fromFont(BoardFont(kTestFamily, 40, false));
    ASSERT_EQ(raw.familyName(), kTestFamily);
    raw.setPixelSize(raw.unitsPerEm());
    const std::vector<std::pair<QChar, int>> cases{
        {QChar(0x5927), 644}, {QChar(0x5C71), 444}, {QChar(0x6C34), 740},
        {QChar(0x4E00), 216}, {QChar(0x4E01), 88},  {QChar(0x4E59), 0},
    };
    for (const auto& [c, bytes] : cases) {
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(c));
        ASSERT_EQ(glyphs.size(), 1);
        EXPECT_EQ(NativeOutlineSize(raw.pathForGlyph(glyphs[0])), bytes) << QString(c).toStdString();
    }
}

TEST(NativeOutlineSize, CountsContoursRecordsAndListedPoints)
{
    QPainterPath rectangle;
    rectangle.addRect(0, 0, 10, 20);

    QPainterPath hollowBox;  // the usual placeholder: a box with a box cut out
    hollowBox.addRect(0, 0, 100, 100);
    hollowBox.addRect(10, 10, 80, 80);

    QPainterPath roundOnlyControls;  // four control points, every on-curve point implied but the last
    roundOnlyControls.moveTo(1, 0);
    roundOnlyControls.quadTo(1, 1, 0, 1);
    roundOnlyControls.quadTo(-1, 1, -1, 0);
    roundOnlyControls.quadTo(-1, -1, 0, -1);
    roundOnlyControls.quadTo(1, -1, 1, 0);

    QPainterPath lineThenCurve;  // a line record, then a curve that ends on an explicit point
    lineThenCurve.moveTo(0, 0);
    lineThenCurve.lineTo(10, 0);
    lineThenCurve.quadTo(10, 10, 0, 10);
    lineThenCurve.closeSubpath();

    QPainterPath twoSeparateCurves;  // an explicit on-curve point between two curves
    twoSeparateCurves.moveTo(0, 0);
    twoSeparateCurves.quadTo(5, 5, 10, 0);
    twoSeparateCurves.quadTo(20, 5, 30, 0);
    twoSeparateCurves.closeSubpath();

    QPainterPath trueCubic;
    trueCubic.moveTo(0, 0);
    trueCubic.cubicTo(0, 5, 10, 7, 10, 0);
    trueCubic.closeSubpath();

    const std::vector<std::tuple<const char*, QPainterPath, int>> cases{
        {"empty", QPainterPath(), 0},
        {"rectangle", rectangle, 16 + 4 + 3 * 8},
        {"hollow box", hollowBox, 2 * (16 + 4 + 3 * 8)},
        {"implied on-curve points", roundOnlyControls, 16 + 4 + 5 * 8},
        {"line then curve", lineThenCurve, 16 + (4 + 8) + (4 + 2 * 8)},
        {"explicit point between curves", twoSeparateCurves, 16 + 2 * (4 + 2 * 8)},
        {"cubic", trueCubic, 16 + 4 + 3 * 8},
    };
    for (const auto& [what, path, bytes] : cases)
        EXPECT_EQ(NativeOutlineSize(path), bytes) << what;
    EXPECT_LE(NativeOutlineSize(hollowBox), kPlaceholderOutlineBytes);
}
