/*
 * Draws a text turned a quarter turn so it reads from bottom to top. Show stores the text, sizes
 * the widget to the turned text and shows it, and paintEvent draws it. The widget ignores the
 * mouse and shows through its background.
 */
#include "ui/window/best_time_strip.h"

#include <QFontMetrics>
#include <QPainter>

namespace quorvel {

namespace {
// A shorter text is taken to hold no best time; 9 characters or more are shown.
constexpr int kShortestBestTime = 9;
}

BestTimeStrip::BestTimeStrip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    setFont(font);
    hide();
}

void BestTimeStrip::Show(const QString& text, const QColor& colour, int fontHeight)
{
    text_ = text;
    colour_ = colour;
    // Text and colour are stored even when the strip hides, so text() still returns them.
    if (text.size() < kShortestBestTime) {
        hide();
        return;
    }
    QFont strip = font();
    if (fontHeight > 0)
        strip.setPixelSize(fontHeight);
    setFont(strip);
    const QFontMetrics metrics(strip);
    // Width and height are swapped for the turned text: the line height across, the text's advance
    // along, at least 1 pixel.
    resize(metrics.height(), std::max(1, metrics.horizontalAdvance(text)));
    show();
    update();
}

void BestTimeStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(colour_);
    // From the bottom-left corner upwards, the tops of the letters to the left.
    painter.translate(0, height());
    painter.rotate(-90);
    // After the turn, y runs rightwards, so a baseline at the ascent keeps the letters inside the
    // left edge.
    painter.drawText(0, QFontMetrics(font()).ascent(), text_);
}

}  // namespace quorvel
