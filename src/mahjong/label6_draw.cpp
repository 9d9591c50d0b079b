/*
 * Turns a label's tooltip text into an upward-reading picture on the label, sized to fit it; a
 * text shorter than kShortestBestTime characters hides the label instead.
 */
#include "mahjong/label6_draw.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace quorvel {

namespace {
constexpr int kShortestBestTime = 9;
}

bool Label6Draw(QLabel* label6, const QColor& colour, int label3FontHeight)
{
    const QString text = label6->toolTip();
    if (text.size() < kShortestBestTime) {
        label6->hide();
        return false;
    }
    label6->clear();
    QFont font = label6->font();
    // Integer division truncates: a Label3 height of 20 gives 13 pixels; a zero or negative result
    // keeps the label's current font size.
    const int height = label3FontHeight * 2 / 3;
    if (height > 0)
        font.setPixelSize(height);
    label6->setFont(font);

    const QFontMetrics metrics(font);
    const int across = metrics.height();
    const int along = std::max(1, metrics.horizontalAdvance(text));
    // Width and height are swapped because the text is turned: the label is one line height wide
    // and the text's advance tall.
    label6->resize(across, along);

    // Paints nothing behind the text, so the board shows through.
    const qreal ratio = label6->devicePixelRatioF();
    // Sized in device pixels so that the strip stays sharp on high-density screens.
    QPixmap strip(QSize(across, along) * ratio);
    strip.setDevicePixelRatio(ratio);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    // From the bottom-left corner upwards, the tops of the letters to the left.
    painter.translate(0, along);
    painter.rotate(-90);
    painter.drawText(0, metrics.ascent(), text);
    painter.end();

    label6->setPixmap(strip);
    label6->update();
    return true;
}

}  // namespace quorvel
