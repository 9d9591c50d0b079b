#pragma once
// A main window started the way the program starts it: the synthetic container in a fresh folder,
// a fixed screen, a fixed seed and a fixed clock. Messages, beeps and pointer moves are written
// down instead of shown.
#include "core/board/board_solver.h"
#include "core/record/record_file.h"
#include "media/container.h"
#include "platform/system.h"
#include "synthetic_container.h"
#include "ui/board/board_widget.h"
#include "ui/protocol/protocol_window.h"
#include "ui/window/main_window.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <gtest/gtest.h>

#include <memory>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorvel::test {

class FixedScreenSystem : public platform::System {
public:
    QSize ScreenSize() const override { return screen; }
    QRect WorkArea() const override { return {0, 0, screen.width(), screen.height() - taskbar}; }
    std::int32_t TaskbarHeight() const override { return taskbar; }
    bool ChineseLocale() const override { return chinese; }
    platform::MessageResult ShowMessage(const QString& caption, const QString& text, platform::MessageIcon,
                                        platform::MessageButtons, QWidget*) override
    {
        messages << caption + ": " + text;
        return answer;
    }
    bool OpenUrl(const QUrl& url) override
    {
        opened << url.toString();
        return true;
    }
    void Beep() override { ++beeps; }
    QPoint CursorPos() const override { return cursor; }
    void SetCursorPos(const QPoint& global) override
    {
        cursor = global;
        ++cursorMoves;
    }
    std::uint64_t TickCount() const override { return ticks; }

    QSize screen{1920, 1080};
    int taskbar = 40;
    bool chinese = false;
    platform::MessageResult answer = platform::MessageResult::Ok;
    QStringList messages;
    QStringList opened;
    int beeps = 0;
    int cursorMoves = 0;
    QPoint cursor{0, 0};
    std::uint64_t ticks = 0;
};

// 14:30 on a Friday; tests move it forward through `now`.
inline QDateTime FixedStartTime() { return QDateTime(QDate(2024, 3, 15), QTime(14, 30)); }

// The synthetic container's pictures do not decode; tile bodies of one colour each (pictures
// 12..17) let a test tell a highlighted tile from a normal one.
inline QByteArray SolidPng(const QColor& colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
inline void UseColouredTileBodies(SyntheticContainer& container)
{
    for (int number = 12; number <= 17; ++number)
        container.pictures[number - 1] = SolidPng(QColor::fromHsv(number * 20, 200, 200));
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

class StartedWindow : public ::testing::Test {
protected:
    StartedWindow() { previousSystem_ = platform::SetSystem(&system); }

    ~StartedWindow() override
    {
        if (window)
            window->Shutdown();
        window.reset();
        platform::SetSystem(previousSystem_);
        QDir::setCurrent(previousFolder_);
    }

    // Writes the container (the synthetic one unless a test changed it) and runs the start-up,
    // then takes the rest of the container as the event loop would right after.
    // `keep`: the fonts a load started before the window keeps, as the program's start passes it;
    // none: the window starts its own load.
    int Start(quint32 seed = 7, bool wholeContainer = true, std::optional<FontsToKeep> keep = std::nullopt)
    {
        EXPECT_TRUE(folder.isValid());
        if (!QFile::exists(folder.filePath(QStringLiteral("data0.qvl")))) {
            EXPECT_TRUE(container.WriteTo(folder.filePath(QStringLiteral("data0.qvl"))));
        }
        StartOptions options;
        options.folder = folder.path();
        options.seed = seed;
        options.clock = [this] { return now; };
        options.makeProtocolWindow = protocolWindowMaker;
        if (keep)
            options.container = std::make_shared<ContainerLoad>(folder.filePath(QStringLiteral("data0.qvl")),
                                                                ContainerLoad::FinishedCallback{}, *keep);
        window = std::make_unique<MainWindow>(options);
        // The question before a game is thrown away is answered here: a modal box would wait forever.
        window->SetDiscardQuestion([this] {
            ++discardQuestions;
            return discardAnswer;
        });
        const int status = window->Start();
        return status || !wholeContainer ? status : window->FinishLoading();
    }

    // Starts the game and shows its window active, as a player finds it.
    void StartShown()
    {
        ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    GameModel& game() { return window->game(); }

    // The first two slots the board offers as a free pair of the same character, or {-1, -1}.
    std::pair<int, int> FreePair()
    {
        const BoardState& board = game().board();
        for (int a = 0; a < 144; ++a) {
            if (board.Gone[a] || !IsSlotFree(board, a))
                continue;
            for (int b = a + 1; b < 144; ++b)
                if (!board.Gone[b] && board.SlotChar[b] == board.SlotChar[a] && IsSlotFree(board, b))
                    return {a, b};
        }
        return {-1, -1};
    }

    // The pointer comes over the tile, then the button goes down and up on it.
    void ClickSlot(int slot)
    {
        game().PointerEntered(slot);
        game().Click(slot);
    }

    void PlayOnePair()
    {
        const auto [a, b] = FreePair();
        ASSERT_NE(a, -1);
        ClickSlot(a);
        ClickSlot(b);
        ASSERT_TRUE(game().IsGone(a) && game().IsGone(b));
    }

    FixedScreenSystem system;
    SyntheticContainer container;
    QTemporaryDir folder;
    QDateTime now = FixedStartTime();
    std::unique_ptr<MainWindow> window;
    MainWindow::DiscardAnswer discardAnswer{true, false};  // go ahead, and keep asking
    // The protocol window from its library; unset, the window looks for its module as the program does.
    ProtocolWindowMaker protocolWindowMaker = &MakeProtocolWindow;
    int discardQuestions = 0;

private:
    platform::System* previousSystem_ = nullptr;
    QString previousFolder_ = QDir::currentPath();
};

}  // namespace quorvel::test
