// The grid's mark of when a collected character is next due for review.
#include "ui/protocol/grid_delegate.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct Ink {
    int orange = 0;  // the dot's orange
    int red = 0;     // strongly red pixels: the red of HSK1's characters
    int grey = 0;    // dark grey pixels: a count of days
};

Ink MarkOf(std::int32_t days)
{
    QImage cell(48, 48, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    GridDelegate::PaintDueMark(&painter, cell.rect(), days);
    painter.end();
    Ink ink;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QColor c = cell.pixelColor(x, y);
            if (c.red() > 220 && c.green() > 110 && c.green() < 170 && c.blue() < 60)
                ++ink.orange;
            else if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                ++ink.red;
            else if (c.red() < 200 && std::abs(c.red() - c.green()) < 10 && std::abs(c.green() - c.blue()) < 10)
                ++ink.grey;
        }
    // The mark stays in the cell's upper right corner, clear of the character in its middle.
    for (int y = cell.height() / 2; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            EXPECT_EQ(cell.pixelColor(x, y), QColor(Qt::white)) << x << "," << y << " days " << days;
    return ink;
}

// Only a character due now is marked: an orange dot, not the red of HSK1's characters. A count of
// days in every other cell ("1" the day after collecting) said nothing to the player.
TEST(DueMarks, AnOrangeDotWhenDueAndNothingElse)
{
    const Ink due = MarkOf(0);
    EXPECT_GT(due.orange, 6);
    EXPECT_EQ(due.red, 0);
    for (const std::int32_t days : {1, 15, -1}) {
        SCOPED_TRACE(days);
        const Ink other = MarkOf(days);
        EXPECT_EQ(other.orange + other.red + other.grey, 0);
    }
}

}  // namespace
}  // namespace quorvel
