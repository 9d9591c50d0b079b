// The labels over the board: their text in its own colour, ringed by the outline that keeps it
// readable even on a background of exactly that colour.
#include "ui/common/outlined_label.h"

#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct Counts {
    int text = 0;
    int outline = 0;
    int other = 0;
};

Counts CountColours(const QImage& image, const QColor& text, const QColor& outline)
{
    Counts counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == text.rgb())
                ++counts.text;
            else if (pixel == outline.rgb())
                ++counts.outline;
            else
                ++counts.other;
        }
    return counts;
}

// A label on a parent painted in `background`, grabbed as the screen would show it.
class LabelOnBackground {
public:
    explicit LabelOnBackground(const QColor& background)
    {
        parent.resize(300, 80);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, background);
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(36);
        font.setBold(true);
        label->setFont(font);
        label->move(10, 10);
    }
    QImage Grab()
    {
        label->adjustSize();
        return parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget parent;
    OutlinedLabel* label = new OutlinedLabel(&parent);
};

TEST(OutlinedLabel, TextOnItsOwnColourIsRingedByTheOutline)
{
    const QColor seaGreen(60, 179, 113);
    LabelOnBackground view(seaGreen);
    view.label->SetTextColour(seaGreen);
    view.label->setText(QStringLiteral("88:88"));
    EXPECT_EQ(view.label->outlineColour(), QColor(Qt::black));
    const Counts counts = CountColours(view.Grab(), seaGreen, Qt::black);
    EXPECT_GT(counts.outline, 200) << "no outline around the digits";

    // The text's own pixels lie inside the outline: the label's area without the outline would be
    // one colour, so the solid black pixels show where the glyphs are.
    view.label->setText(QStringLiteral("1"));
    const Counts one = CountColours(view.Grab(), seaGreen, Qt::black);
    EXPECT_LT(one.outline, counts.outline / 2) << "one digit drew as much outline as four";
}

TEST(OutlinedLabel, ANewColourRedrawsTheGlyphsItHadDrawn)
{
    LabelOnBackground view(Qt::white);
    view.label->setText(QStringLiteral("12:34:56"));
    view.label->SetTextColour(QColor(0, 0, 128));
    const Counts navy = CountColours(view.Grab(), QColor(0, 0, 128), Qt::white);
    EXPECT_GT(navy.text, 100);
    EXPECT_EQ(view.label->outlineColour(), QColor(Qt::white));

    view.label->SetTextColour(QColor(255, 255, 0));  // yellow: the outline turns black
    const Counts yellow = CountColours(view.Grab(), QColor(255, 255, 0), Qt::black);
    EXPECT_GT(yellow.text, 100) << "glyphs of the old colour were reused";
    EXPECT_GT(yellow.outline, 100);
    EXPECT_EQ(CountColours(view.Grab(), QColor(0, 0, 128), Qt::black).text, 0);
}

// Collects the regions a widget is asked to paint.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

// A new text repaints from its first changed glyph on: the clock's tick costs one or two digits,
// and what it leaves on screen is what a label given the new text at once shows.
TEST(OutlinedLabel, ANewTextRepaintsFromTheFirstChangedGlyphOnly)
{
    LabelOnBackground view(Qt::white);
    view.label->SetTextColour(QColor(0, 0, 128));
    view.label->setText(QStringLiteral("12:34:56"));
    view.label->adjustSize();
    view.parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.parent));
    QTest::qWait(20);
    PaintRecorder recorder(view.label);
    view.label->setText(QStringLiteral("12:34:57"));
    QTest::qWait(50);
    ASSERT_FALSE(recorder.painted.isEmpty());
    const QFontMetrics metrics(view.label->font());
    EXPECT_GE(recorder.painted.boundingRect().left(), metrics.horizontalAdvance(QStringLiteral("12:34:")))
        << "unchanged digits were repainted";

    LabelOnBackground fresh(Qt::white);
    fresh.label->SetTextColour(QColor(0, 0, 128));
    fresh.label->setText(QStringLiteral("12:34:57"));
    EXPECT_EQ(view.Grab(), fresh.Grab());
}

TEST(OutlinedLabel, LeavesRoomForTheOutlineAroundItsText)
{
    OutlinedLabel label;
    QFont font = label.font();
    font.setPixelSize(48);
    label.setFont(font);
    label.setText(QStringLiteral("00:00:00"));
    label.adjustSize();
    const int margin = label.OutlineMargin();
    EXPECT_GE(margin, 4);
    EXPECT_GE(label.width(), QFontMetrics(font).horizontalAdvance(label.text()) + 2 * margin);
    EXPECT_GE(label.height(), QFontMetrics(font).height() + 2 * margin);
}

}  // namespace
}  // namespace quorvel
