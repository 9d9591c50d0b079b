// Tile faces: a bold face whose family has only a regular style keeps its strokes' shape and grows
// them by the same share of the size at every size.
#include "media/tile_faces.h"

#include "face_on_tile.h"
#include "glyph_test_font.h"

#include <QFontDatabase>
#include <QPainter>
#include <gtest/gtest.h>

#include <QtMath>
#include <cmath>

using namespace quorvel;

namespace {

// Coverage of a column, in pixels of full ink.
double ColumnInk(const QImage& alpha, int x)
{
    double sum = 0;
    for (int y = 0; y < alpha.height(); ++y)
        sum += alpha.constScanLine(y)[x] / 255.0;
    return sum;
}

double RowInk(const QImage& alpha, int y)
{
    double sum = 0;
    for (int x = 0; x < alpha.width(); ++x)
        sum += alpha.constScanLine(y)[x] / 255.0;
    return sum;
}

QImage AlphaOf(const QPixmap& face) { return face.toImage().convertToFormat(QImage::Format_Alpha8); }

// The centre of the ink, weighted by coverage.
QPointF InkCentre(const QImage& alpha)
{
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < alpha.height(); ++y)
        for (int x = 0; x < alpha.width(); ++x) {
            const double a = alpha.constScanLine(y)[x] / 255.0;
            sum += a;
            sx += a * x;
            sy += a * y;
        }
    return sum > 0 ? QPointF(sx / sum, sy / sum) : QPointF(-1, -1);
}

QImage Bar(QSize size, QRect bar)
{
    QImage image(size, QImage::Format_Alpha8);
    image.fill(0);
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x)
            image.scanLine(y)[x] = 255;
    return image;
}

class TileFacesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QByteArray font = GlyphTestFontData();
        ASSERT_FALSE(font.isEmpty()) << "tests/data/glyph_test.ttf not found";
        fontId_ = QFontDatabase::addApplicationFontFromData(font);
        ASSERT_GE(fontId_, 0);
    }
    static void TearDownTestSuite() { QFontDatabase::removeApplicationFont(fontId_); }

    static QFont TestFont(int pixels, bool bold)
    {
        QFont font(kGlyphTestFamily);
        font.setPixelSize(pixels);
        font.setBold(bold);
        return font;
    }

    static inline int fontId_ = -1;
};

}  // namespace

TEST(WidenCoverage, GrowsInkByTheRadiusOnEverySide)
{
    struct Case {
        const char* what;
        QRect bar;
        qreal radius;
        double width;   // ink across the bar's middle row afterwards
        double height;  // ink down the bar's middle column afterwards
    };
    const Case cases[] = {
        {"a whole pixel each side", QRect(10, 10, 3, 8), 1.0, 5.0, 10.0},
        {"half a pixel each side", QRect(10, 10, 3, 8), 0.5, 4.0, 9.0},
        {"one and a half pixels", QRect(10, 10, 2, 6), 1.5, 5.0, 9.0},
        {"a bar on the picture's edge grows inward only", QRect(0, 10, 2, 6), 1.0, 3.0, 8.0},
        {"no radius keeps the ink", QRect(10, 10, 3, 8), 0.0, 3.0, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage widened = WidenCoverage(Bar(QSize(32, 32), c.bar), c.radius);
        ASSERT_EQ(widened.size(), QSize(32, 32));
        EXPECT_NEAR(RowInk(widened, c.bar.center().y()), c.width, 0.05);
        EXPECT_NEAR(ColumnInk(widened, c.bar.center().x()), c.height, 0.05);
    }
    const QImage empty = WidenCoverage(Bar(QSize(8, 8), QRect()), 2.0);
    EXPECT_EQ(InkCentre(empty), QPointF(-1, -1)) << "nothing drawn stays nothing";
}

// Widening never takes ink away, whatever the radius: where a sample's four pixels were all inked
// but the last, rounding its weights once let the sum come out a step over full, which wrapped
// round to an empty pixel inside the stroke. An L of ink has such corners all along its bend.
TEST(WidenCoverage, NeverTakesInkAway)
{
    QImage shape = Bar(QSize(40, 40), QRect(4, 4, 30, 30));
    for (int y = 18; y < 34; ++y)
        for (int x = 18; x < 34; ++x)
            shape.scanLine(y)[x] = 0;
    for (int tenths = 1; tenths <= 60; ++tenths) {
        const QImage widened = WidenCoverage(shape, tenths / 10.0);
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x)
                ASSERT_GE(widened.constScanLine(y)[x], shape.constScanLine(y)[x])
                    << "radius " << tenths / 10.0 << " at " << x << "," << y;
    }
}

// The bar of 一 grows by a 36th of the face size, at sizes below and above 64 px (FreeType's own
// emboldening grows it by a 24th, and Qt leaves it out altogether from 64 px on).
TEST_F(TileFacesTest, BoldFaceOfARegularOnlyFamilyGrowsItsStrokesByAShareOfTheSize)
{
    for (int pixels : {40, 60, 80, 130}) {
        SCOPED_TRACE(pixels);
        const QSize tile(pixels * 3 / 2, pixels * 2);
        const QPoint origin(pixels / 4, pixels / 3);
        TileFaces regular;
        regular.Reset(TestFont(pixels, false), tile, origin);
        TileFaces bold;
        bold.Reset(TestFont(pixels, true), tile, origin);
        EXPECT_FALSE(regular.Emboldened());
        EXPECT_TRUE(bold.Emboldened());

        const QImage plain = AlphaOf(regular.Face(QChar(0x4E00), Qt::red));
        const QImage heavy = AlphaOf(bold.Face(QChar(0x4E00), Qt::red));
        ASSERT_EQ(heavy.size(), tile);
        const QPointF centre = InkCentre(plain);
        ASSERT_GE(centre.x(), 0) << "the regular face drew nothing";
        const int column = int(std::lround(centre.x()));
        const double gain = ColumnInk(heavy, column) - ColumnInk(plain, column);
        EXPECT_NEAR(gain, pixels / double(kEmboldenDivisor), 0.35);
        const QPointF boldCentre = InkCentre(heavy);
        EXPECT_NEAR(boldCentre.x(), centre.x(), 0.5) << "the bold face moved";
        EXPECT_NEAR(boldCentre.y(), centre.y(), 0.5) << "the bold face moved";
    }
}

TEST_F(TileFacesTest, FamiliesWithABoldDesignAreLeftToTheirOwnBold)
{
    EXPECT_FALSE(FamilyHasOwnBold(kGlyphTestFamily));
    const QString withBold = QStringLiteral("DejaVu Sans");
    if (!QFontDatabase::families().contains(withBold))
        GTEST_SKIP() << "no DejaVu Sans on this system";
    EXPECT_TRUE(FamilyHasOwnBold(withBold));
    QFont font(withBold);
    font.setPixelSize(40);
    font.setBold(true);
    TileFaces faces;
    faces.Reset(font, QSize(60, 80), QPoint(5, 5));
    EXPECT_FALSE(faces.Emboldened());
}

TEST_F(TileFacesTest, NullCharacterGivesAnEmptyFaceOfTheTileSize)
{
    TileFaces faces;
    faces.Reset(TestFont(50, true), QSize(70, 90), QPoint(5, 8));
    const QImage face = AlphaOf(faces.Face(QChar(), Qt::blue));
    EXPECT_EQ(face.size(), QSize(70, 90));
    EXPECT_EQ(InkCentre(face), QPointF(-1, -1));
}

// The inked part put back at its offset gives the whole face again, pixel for pixel, at every
// ratio; it starts on a board pixel that is a whole device pixel, so it lands where the whole face
// put its ink; and it holds far fewer pixels than the tile.
TEST(InkOnly, KeepsOnlyTheInkedPartAndPutsItBackWhereItWas)
{
    const QSize tile(60, 80);
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 1.1}) {
        SCOPED_TRACE(ratio);
        const QSize pixels(qCeil(tile.width() * ratio), qCeil(tile.height() * ratio));
        QImage face(pixels, QImage::Format_ARGB32_Premultiplied);
        face.fill(Qt::transparent);
        {
            QPainter painter(&face);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(200, 30, 30));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(13.3 * ratio, 21.7 * ratio, 27 * ratio, 31 * ratio));
        }
        const TileFace part = InkOnly(face, ratio);
        ASSERT_FALSE(part.picture.isNull());
        EXPECT_EQ(part.picture.devicePixelRatio(), ratio);
        EXPECT_TRUE(quorvel::testing::FaceOnTile(part, tile, ratio) == face);
        const QPointF start = QPointF(part.offset) * ratio;
        EXPECT_EQ(start, QPointF(start.toPoint()));
        if (ratio != 1.1)  // no whole device pixel within 8 board pixels: the part starts at the corner
            EXPECT_LT(part.picture.width() * part.picture.height() * 3, pixels.width() * pixels.height());
    }
    QImage empty(tile, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    EXPECT_TRUE(InkOnly(empty, 1).picture.isNull());
}
