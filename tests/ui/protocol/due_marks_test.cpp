// The grid's mark of when a collected character is next due for review.
#include "ui/protocol/grid_delegate.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct Ink {
    int red = 0;   // strongly red pixels
    int grey = 0;  // dark grey pixels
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
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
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

TEST(DueMarks, ADotWhenDueTheDaysBeforeAndNothingOffTheSchedule)
{
    const Ink due = MarkOf(0);
    EXPECT_GT(due.red, 6);
    EXPECT_EQ(due.grey, 0);
    const Ink later = MarkOf(15);
    EXPECT_EQ(later.red, 0);
    EXPECT_GT(later.grey, 4);
    const Ink none = MarkOf(-1);
    EXPECT_EQ(none.red, 0);
    EXPECT_EQ(none.grey, 0);
}

}  // namespace
}  // namespace quorvel
