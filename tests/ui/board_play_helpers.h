#pragma once
// Playing the main window the way the player does, for tests that need a game's end or a record
// file waiting at start-up.
#include "mahjong/form1.h"
#include "mahjong/model/board_solver.h"
#include "mahjong/model/record_file.h"
#include "synthetic_container.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace quorvel::test {

// The pointer comes over the tile, then the button goes down and up on it.
inline void ClickSlot(TForm1& form, int slot)
{
    form.ImgZMouseEnter(slot);
    form.ImgZClick(slot);
}

// The tiles on the board in an order that clears it, two slots per move; empty (with a failure)
// when the solver cannot say.
inline std::vector<std::int32_t> ClearingOrder(const TForm1& form)
{
    const SolveResult solved = SolveBoard(form.board, kDemoSolverNodeBudget);
    EXPECT_EQ(solved.Outcome, SolveOutcome::Solved) << "every deal can be cleared";
    return solved.ClearingOrder;
}

// The synthetic container's pictures do not decode; tile bodies of one colour each (pictures
// 12..17) let a test tell a highlighted tile from a normal one.
inline void UseColouredTileBodies(SyntheticContainer& container)
{
    for (int number = 12; number <= 17; ++number) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(number * 20, 200, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        container.pictures[number - 1] = bytes;
    }
}

// "Record.qvl" in `folder` as a run that ended with `record` would have left it.
inline QByteArray PlaceRecord(const QString& folder, const RecordState& record, const SyntheticContainer& container)
{
    const QByteArray bytes = SerialiseRecord(record, LevelLengthsOf(container.levelChars));
    QFile file(folder + QStringLiteral("/Record.qvl"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return bytes;
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace quorvel::test
