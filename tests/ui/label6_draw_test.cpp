/*
 * Tests Label6Draw, which takes a label whose tooltip holds a best time and either hides the label
 * or swaps its text for a pixmap of that tooltip drawn sideways in a given colour and size. A
 * fixture gives each test a 31x130 label on a shown 400x400 parent. The tests then read back the
 * label's visibility, size, font and the pixels of its pixmap. The hints "Highst", empty and
 * "12345678" make the call return false and hide the label at its old size. A drawn strip is as
 * wide as the font's line height and as tall as the text's advance, and it reads upwards.
 */
#include "mahjong/label6_draw.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Label6 as the window design has it.
struct Label6Fixture {
    // board is declared before label, so it exists when the label is created as its child; the
    // label is owned by board and goes with it.
    QWidget board;
    QLabel* label = new QLabel(&board);
    explicit Label6Fixture(const QString& hint)
    {
        label->resize(31, 130);
        label->setText("Label6");
        label->setToolTip(hint);
        // board is shown so that isVisible() on the label is true before the call, which lets the
        // tests see Label6Draw hide it.
        board.resize(400, 400);
        board.show();
    }
};

// Opaque ink per row band of the drawn strip.
int InkInRows(const QImage& image, int from, int to)
{
    // Counts pixels with alpha above 128 in rows from `from` up to but not including `to`, across
    // the full width.
    int ink = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                ++ink;
    return ink;
}

}  // namespace

TEST(Label6Draw, HiddenWithoutABestTime)
{
    for (const char* hint : {"Highst", "", "12345678"}) {
        SCOPED_TRACE(hint);
        Label6Fixture f(hint);
        ASSERT_TRUE(f.label->isVisible());
        EXPECT_FALSE(Label6Draw(f.label, Qt::yellow, 30));
        EXPECT_FALSE(f.label->isVisible());
        EXPECT_EQ(f.label->size(), QSize(31, 130));
    }
}

TEST(Label6Draw, ATwentyCharacterBestTimeGivesAStripAsLongAsTheText)
{
    const QString best = "Record:  HSK1  19:59";
    ASSERT_EQ(best.size(), 20);
    Label6Fixture f(best);
    const QColor colour(200, 30, 40);
    ASSERT_TRUE(Label6Draw(f.label, colour, 31));

    // The label's font after drawing carries the chosen size, and its metrics give the strip:
    // width is the line height, height is the advance of all 20 characters, so the strip is taller
    // than wide.
    QFont expected = f.label->font();
    EXPECT_EQ(expected.pixelSize(), 20);  // 31 * 2 / 3
    const QFontMetrics metrics(expected);
    EXPECT_EQ(f.label->width(), metrics.height());
    EXPECT_EQ(f.label->height(), metrics.horizontalAdvance(best));
    EXPECT_GT(f.label->height(), f.label->width());
    EXPECT_TRUE(f.label->text().isEmpty());
    EXPECT_EQ(f.label->toolTip(), best) << "the best time stays in the hint";

    const QImage strip = f.label->pixmap().toImage();
    ASSERT_FALSE(strip.isNull());
    // The pixmap is the label's size times the device pixel ratio, so on a ratio-2 screen a 20x300
    // label holds a 40x600 image.
    EXPECT_EQ(strip.size(), f.label->size() * f.label->devicePixelRatioF());
    // The strongest ink is the text colour.
    QRgb strongest = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (qAlpha(strip.pixel(x, y)) > qAlpha(strongest))
                strongest = strip.pixel(x, y);
    EXPECT_EQ(qAlpha(strongest), 255);
    EXPECT_EQ(QColor(strongest).rgb(), colour.rgb());
}

TEST(Label6Draw, ReadsUpwards)
{
    // Dots first, heavy letters last: reading upwards puts the letters at the top.
    Label6Fixture f("..........WWWWWWWWWW");
    ASSERT_TRUE(Label6Draw(f.label, Qt::black, 30));
    const QImage strip = f.label->pixmap().toImage();
    // A ratio of 1 keeps pixmap rows equal to label pixels, so the font-metric length of the dots
    // can be used as a row count.
    ASSERT_EQ(f.label->devicePixelRatioF(), 1.0);
    const int dots = QFontMetrics(f.label->font()).horizontalAdvance("..........");
    const int h = strip.height();
    // Keeps the top and bottom bands of `dots` rows each from overlapping.
    ASSERT_LT(2 * dots, h);
    EXPECT_GT(InkInRows(strip, 0, dots), 3 * InkInRows(strip, h - dots, h));
    // The tops of the letters face left: the dots sit on the baseline, right of the middle.
    int left = 0, right = 0;
    // Only the bottom band, where the dots are expected, is split into left and right halves of
    // the strip.
    for (int y = h - dots; y < h; ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (qAlpha(strip.pixel(x, y)) > 128)
                (x < strip.width() / 2 ? left : right) += 1;
    EXPECT_GT(right, left);
    EXPECT_GT(right, left);
}

TEST(Label6Draw, RedrawTakesTheNewColourAndANewText)
{
    Label6Fixture f("Record:  HSK1  19:59");
    // The second call uses a longer hint, so the strip must grow, and any fully opaque pixel with
    // red in it would be left over from the red drawing.
    ASSERT_TRUE(Label6Draw(f.label, Qt::red, 24));
    const int firstHeight = f.label->height();
    f.label->setToolTip("Record:  HSK6  01:02 and more");
    ASSERT_TRUE(Label6Draw(f.label, Qt::blue, 24));
    EXPECT_GT(f.label->height(), firstHeight);
    const QImage strip = f.label->pixmap().toImage();
    bool blue = false, red = false;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const QRgb p = strip.pixel(x, y);
            if (qAlpha(p) == 255) {
                blue |= QColor(p) == QColor(Qt::blue);
                red |= qRed(p) > 0;
            }
        }
    EXPECT_TRUE(blue);
    EXPECT_FALSE(red);
}
