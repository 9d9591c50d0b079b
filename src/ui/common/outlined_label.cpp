#include "ui/common/outlined_label.h"

#include "ui/common/control_accessibility.h"

#include "core/board/background_table.h"
#include "core/board/label_contrast.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

#include <cmath>

namespace quorvel {
namespace {

std::uint32_t ToColourValue(const QColor& colour)
{
    return ColourValue(std::uint32_t(colour.red()), std::uint32_t(colour.green()), std::uint32_t(colour.blue()));
}

// About a twelfth of the text's height, never under a pixel and a half: wide enough to ring a
// thin stroke, narrow enough to keep the digits apart.
qreal OutlineWidthFor(const QFont& font)
{
    const qreal height = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4.0 / 3.0;
    return std::max(1.5, height / 12.0);
}

}  // namespace

OutlinedLabel::OutlinedLabel(QWidget* parent) : QWidget(parent)
{
    InstallControlAccessibility();  // read as a label with its text
}

// Only the glyphs from the first change on are drawn again: the clock's seconds, mostly.
void OutlinedLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    qsizetype first = 0;
    while (first < text.size() && first < text_.size() && text[first] == text_[first])
        ++first;
    const qreal from = TextLeft(first);
    text_ = text;
    const int margin = OutlineMargin();
    update(QRectF(from - margin, 0, width() - from + margin, height()).toAlignedRect());
}

QSize OutlinedLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const int margin = OutlineMargin();
    return QSizeF(metrics.horizontalAdvance(text_) + 2 * margin, metrics.height() + 2 * margin).toSize() +
           QSize(1, 1);
}

qreal OutlinedLabel::TextLeft(qsizetype index) const
{
    const QFontMetricsF metrics(font());
    qreal x = OutlineMargin();
    for (qsizetype i = 0; i < index && i < text_.size(); ++i)
        x += metrics.horizontalAdvance(text_[i]);
    return x;
}

void OutlinedLabel::SetTextColour(const QColor& colour)
{
    const QColor outline = OutlineColourFor(ToColourValue(colour)) == kColourBlack ? QColor(Qt::black) : QColor(Qt::white);
    if (colour == textColour_ && outline == outlineColour_)
        return;
    textColour_ = colour;
    outlineColour_ = outline;
    glyphs_.clear();
    update();
}

qreal OutlinedLabel::OutlineWidth() const { return OutlineWidthFor(font()); }

int OutlinedLabel::OutlineMargin() const { return int(std::ceil(OutlineWidth())); }

void OutlinedLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        glyphs_.clear();
        update();
    }
    QWidget::changeEvent(event);
}

// One glyph with its outline, as wide as the font advances for it plus the margin on both sides.
const QPixmap& OutlinedLabel::Glyph(QChar c, qreal ratio)
{
    if (ratio != glyphRatio_) {
        glyphs_.clear();
        glyphRatio_ = ratio;
    }
    auto found = glyphs_.constFind(c);
    if (found != glyphs_.constEnd())
        return *found;
    const QFontMetricsF metrics(font());
    const int margin = OutlineMargin();
    const QSizeF size(metrics.horizontalAdvance(c) + 2 * margin, metrics.height() + 2 * margin);
    QPixmap glyph((size * ratio).toSize());
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addText(QPointF(margin, margin + metrics.ascent()), font(), QString(c));
    // The pen straddles the glyph's edge: the half outside is the outline, the text covers the rest.
    painter.strokePath(path, QPen(outlineColour_, 2 * OutlineWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, textColour_);
    painter.end();
    return *glyphs_.insert(c, glyph);
}

void OutlinedLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QFontMetricsF metrics(font());
    const int margin = OutlineMargin();
    const qreal top = (height() - metrics.height()) / 2 - margin;
    const QRect dirty = event->rect();
    qreal x = margin;
    for (const QChar c : text_) {
        const qreal advance = metrics.horizontalAdvance(c);
        // A glyph's picture reaches the margin beyond its advance on both sides.
        if (x + advance + margin >= dirty.left() && x - margin <= dirty.right())
            painter.drawPixmap(QPointF(x - margin, top), Glyph(c, ratio));
        x += advance;
    }
}

}  // namespace quorvel
