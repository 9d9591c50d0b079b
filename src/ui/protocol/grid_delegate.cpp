#include "ui/protocol/grid_delegate.h"

#include "ui/common/tahoma.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace quorvel {

namespace {
QColor ToColor(const Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }
}  // namespace

GridDelegate::GridDelegate(const ProtocolGridState& state, QObject* parent)
    : QStyledItemDelegate(parent), state_(state)
{
}

QFont GridDelegate::HeaderFont(int cellWidth, int cellHeight)
{
    // Digits of about half the cell's height read well; a blank's width on either side keeps
    // neighbouring numbers apart.
    int pixels = std::max(1, (cellHeight - 1) * 11 / 20);
    QFont font = TahomaOfHeight(pixels);
    auto needed = [&font] {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(QStringLiteral("20")) + 2 * metrics.horizontalAdvance(u' ');
    };
    while (pixels > 1 && needed() > cellWidth - 1)
        font.setPixelSize(--pixels);
    return font;
}

QColor GridDelegate::LevelColour(int level)
{
    return ToColor(kLevelColours[std::clamp(level, 0, kLevelCount - 1)]);
}

const QColor& GridDelegate::GridLineColour()
{
    static const QColor colour(200, 200, 200);
    return colour;
}

GridDelegate::CellColours GridDelegate::ColoursOf(int column, int row) const
{
    if (row == 0)
        return {ToColor(kGridHeaderColour), column == 0 ? QColor(255, 0, 0) : QColor(0, 0, 0)};
    const QColor level = LevelColour(state_.rows.LevelOfRow(row));
    if (column == 0)
        return {level, QColor(255, 255, 255)};
    if (state_.markedCell == QPoint(column, row))
        return {ToColor(kMarkedCellColour), ToColor(kMarkedTextColour)};
    return {QColor(255, 255, 255), level};
}

int GridDelegate::CharacterMargin(int cellSize) { return std::max(2, cellSize / 10); }

int GridDelegate::CharacterPixelSize(int cellSize)
{
    // A CJK glyph fills about its em square: the em is the cell less the margins.
    return std::max(1, cellSize - 2 * CharacterMargin(cellSize));
}

void GridDelegate::PaintDueMark(QPainter* painter, const QRect& cell, std::int32_t days)
{
    if (days != 0 || cell.isEmpty())
        return;
    const int size = std::max(5, cell.height() / 5);
    const QRect corner(cell.right() - size, cell.top() + 1, size, size);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(90, 50, 0), 1));
    painter->setBrush(ToColor(kDueDotColour));
    painter->drawEllipse(QRectF(corner).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

// The cell rectangle includes its grid line on the right and at the bottom.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const int column = index.column();
    const CellColours colours = ColoursOf(column, row);
    const QRect cell = option.rect;
    QRect fill = cell.adjusted(0, 0, -1, -1);

    painter->save();
    if (row > 0 && column == 0) {
        // The label cells of a level make one band: they cover the line below them, and the
        // last level's also the line above.
        fill = cell.adjusted(0, 0, -1, 0);
        if (state_.rows.LevelOfRow(row) == kLevelCount - 1)
            fill.adjust(0, -1, 0, 0);
        painter->fillRect(fill, colours.background);
        painter->fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), GridLineColour());
    } else {
        painter->fillRect(cell, GridLineColour());
        painter->fillRect(fill, colours.background);
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const bool header = row == 0 && state_.headerFont.pixelSize() > 0;
        QFont font = header ? state_.headerFont : option.font;
        if (header && column == 0) {
            // The games started: as small as it must be to fit the label column.
            int pixels = font.pixelSize();
            while (pixels > 6 && QFontMetrics(font).horizontalAdvance(text) > fill.width() - 4)
                font.setPixelSize(--pixels);
        }
        painter->setFont(font);
        painter->setPen(colours.text);
        painter->setRenderHint(QPainter::TextAntialiasing);
        // Centred in the cell; a character keeps its margin from the grid lines.
        painter->drawText(fill, Qt::AlignCenter | Qt::TextSingleLine, text);
        if (row > 0 && column > 0 && state_.dueDays)
            PaintDueMark(painter, fill, state_.dueDays(text.at(0)));
    }
    painter->restore();
}

}  // namespace quorvel
