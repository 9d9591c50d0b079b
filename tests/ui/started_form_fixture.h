#pragma once
// A main window started the way the program starts it: the synthetic container in a fresh folder,
// a fixed screen, a fixed seed and a fixed clock. Messages, beeps and cursor moves are written
// down instead of shown.
#include "comm/model/container.h"
#include "mahjong/form1.h"
#include "mahjong/image_control.h"
#include "platform/system.h"
#include "synthetic_container.h"

#include <QDir>
#include <QTemporaryDir>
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
    void SetCursorPos(const QPoint& global) override { cursor = global; }
    std::uint64_t TickCount() const override { return ticks; }

    QSize screen{1920, 1080};
    int taskbar = 40;
    bool chinese = false;
    platform::MessageResult answer = platform::MessageResult::Ok;
    QStringList messages;
    QStringList opened;
    int beeps = 0;
    QPoint cursor{0, 0};
    std::uint64_t ticks = 0;
};

// 14:30 on a Friday; tests move it forward through `now`.
inline QDateTime FixedStartTime() { return QDateTime(QDate(2024, 3, 15), QTime(14, 30)); }

class StartedForm : public ::testing::Test {
protected:
    StartedForm() { previousSystem_ = platform::SetSystem(&system); }

    ~StartedForm() override
    {
        if (form)
            form->FormClose();
        form.reset();
        platform::SetSystem(previousSystem_);
        QDir::setCurrent(previousFolder_);
    }

    // Writes the container (the synthetic one unless a test changed it) and runs the start-up.
    // Returns FormCreate's status.
    int Start(quint32 seed = 7)
    {
        EXPECT_TRUE(folder.isValid());
        if (!QFile::exists(folder.filePath(QStringLiteral("data0.qvl")))) {
            EXPECT_TRUE(container.WriteTo(folder.filePath(QStringLiteral("data0.qvl"))));
        }
        StartOptions options;
        options.folder = folder.path();
        options.seed = seed;
        form = std::make_unique<TForm1>(options);
        form->clock = [this] { return now; };
        return form->FormCreate();
    }

    // The first two slots the board offers as a free pair of the same character, or {-1, -1}.
    std::pair<int, int> FreePair() const
    {
        for (int a = 0; a < 144; ++a) {
            if (form->board.Gone[a] || !IsSlotFree(form->board, a))
                continue;
            for (int b = a + 1; b < 144; ++b)
                if (!form->board.Gone[b] && form->board.SlotChar[b] == form->board.SlotChar[a] &&
                    IsSlotFree(form->board, b))
                    return {a, b};
        }
        return {-1, -1};
    }

    FixedScreenSystem system;
    SyntheticContainer container;
    QTemporaryDir folder;
    QDateTime now = FixedStartTime();
    std::unique_ptr<TForm1> form;

private:
    platform::System* previousSystem_ = nullptr;
    QString previousFolder_ = QDir::currentPath();
};

}  // namespace quorvel::test
