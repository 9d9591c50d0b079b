// The best time as a vertical strip reading upwards, hidden while there is none.
#include "ui/window/best_time_strip.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// The strip as it paints itself over nothing.
QImage Painted(BestTimeStrip& strip)
{
    // The image starts fully transparent, so any alpha left after render comes from the strip's
    // own painting; an empty QRegion makes render paint the whole widget.
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    strip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Converting to straight ARGB makes pixel() return colour channels that are not scaled by
    // alpha, which the exact colour comparisons below depend on.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Opaque ink in a band of rows.
int InkInRows(const QImage& image, int from, int to)
{
    int ink = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 128;
    return ink;
}

struct Board {
    QWidget widget;
    // The strip is a Qt child of widget and is deleted with it; widget is declared first, so it
    // already exists when its address is passed as the parent.
    BestTimeStrip* strip = new BestTimeStrip(&widget);
    Board()
    {
        widget.resize(400, 400);
        // Shown because isVisible() is false for any widget whose parent is not shown; this way
        // the strip's visibility depends only on Show().
        widget.show();
    }
};

}  // namespace

TEST(BestTimeStrip, HiddenWithoutABestTime)
{
    // Each text in turn, the empty one included, must hide a strip that a real best time has just
    // shown.
    for (const char* text : {"Highst", "", "12345678"}) {
        SCOPED_TRACE(text);
        Board board;
        // The strip is shown first, so the hiding checked below is a change and not just the
        // starting state.
        board.strip->Show(QStringLiteral("Record:  HSK1  19:59"), Qt::yellow, 20);
        ASSERT_TRUE(board.strip->isVisible());
        board.strip->Show(QString::fromLatin1(text), Qt::yellow, 20);
        EXPECT_FALSE(board.strip->isVisible());
    }
}

TEST(BestTimeStrip, AsLongAsTheTextAndAsWideAsALineInTheTextColour)
{
    const QString best = QStringLiteral("Record:  HSK1  19:59");
    Board board;
    const QColor colour(200, 30, 40);
    board.strip->Show(best, colour, 20);
    const QFontMetrics metrics(board.strip->font());
    EXPECT_EQ(board.strip->font().pixelSize(), 20);
    // The text is turned on its side: one line height becomes the width, and the text's advance
    // becomes the height.
    EXPECT_EQ(board.strip->width(), metrics.height());
    EXPECT_EQ(board.strip->height(), metrics.horizontalAdvance(best));
    EXPECT_EQ(board.strip->text(), best);

    const QImage strip = Painted(*board.strip);
    // Starting from alpha 0, the first inked pixel takes over; only a fully opaque pixel must
    // match the colour exactly, because edge pixels are blended.
    QRgb strongest = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (qAlpha(strip.pixel(x, y)) > qAlpha(strongest))
                strongest = strip.pixel(x, y);
    EXPECT_EQ(qAlpha(strongest), 255);
    EXPECT_EQ(QColor(strongest).rgb(), colour.rgb());
}

TEST(BestTimeStrip, ReadsUpwards)
{
    // Dots first, heavy letters last: reading upwards puts the letters at the top.
    Board board;
    board.strip->Show(QStringLiteral("..........WWWWWWWWWW"), Qt::black, 20);
    const QImage strip = Painted(*board.strip);
    const int dots = QFontMetrics(board.strip->font()).horizontalAdvance(QStringLiteral(".........."));
    const int h = strip.height();
    // The top and bottom bands, each as long as the dots, must not overlap, or the comparison
    // below would count the same rows twice.
    ASSERT_LT(2 * dots, h);
    // Reading upwards puts the end of the text at the top, so the top band holds the W's and must
    // carry more than three times the ink of the dotted bottom band.
    EXPECT_GT(InkInRows(strip, 0, dots), 3 * InkInRows(strip, h - dots, h));
    // The tops of the letters face left: the dots sit on the baseline, right of the middle.
    int left = 0, right = 0;
    for (int y = h - dots; y < h; ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (qAlpha(strip.pixel(x, y)) > 128)
                (x < strip.width() / 2 ? left : right) += 1;
    // The dots sit on the baseline, so more ink in the right half of the bottom band shows that
    // the letters' tops face left.
    EXPECT_GT(right, left);
}

TEST(BestTimeStrip, ANewBestTimeTakesTheNewColourAndLength)
{
    Board board;
    board.strip->Show(QStringLiteral("Record:  HSK1  19:59"), Qt::red, 16);
    const int firstHeight = board.strip->height();
    board.strip->Show(QStringLiteral("Record:  HSK6  01:02 and more"), Qt::blue, 16);
    // A longer text gives a taller strip, so the height is worked out again on each Show.
    EXPECT_GT(board.strip->height(), firstHeight);
    const QImage strip = Painted(*board.strip);
    bool blue = false, red = false;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const QRgb p = strip.pixel(x, y);
            if (qAlpha(p) == 255) {
                blue |= QColor(p) == QColor(Qt::blue);
                // Qt::blue has no red, so any red in a fully opaque pixel would be left over from
                // the first, red best time.
                red |= qRed(p) > 0;
            }
        }
    EXPECT_TRUE(blue);
    EXPECT_FALSE(red);
}
