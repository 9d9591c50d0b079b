#pragma once
// A protocol window over a made-up main window place, with a record, the synthetic container's
// character lists and a speaker and signal handlers that write down what the window asks for.
#include "ui/common/picture_button.h"
#include "ui/protocol/protocol_grid.h"
#include "ui/protocol/protocol_window.h"
#include "core/record/learning_record.h"
#include "core/record/ole_date.h"
#include "core/record/record_file.h"
#include "platform/system.h"
#include "synthetic_container.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorvel::test {

// The screen the window centres itself on after a rebuild.
class ScreenOnlySystem : public platform::System {
public:
    QSize ScreenSize() const override { return {1600, 1000}; }
};

inline const CharacterLists& SyntheticLists()
{
    static const CharacterLists lists = [] {
        const SyntheticContainer container;
        return CharacterLists{container.levelChars, TextLines(container.meanings), TextLines(container.pinyin)};
    }();
    return lists;
}

// 14:30 on a Friday; every date of a test is counted from here.
inline QDateTime FixedNow() { return QDateTime(QDate(2024, 3, 15), QTime(14, 30)); }
inline double DaysAgo(int days) { return ToOleDate(FixedNow().addDays(-days)); }

// A main window of 964 x 751 at 120, 80 with its toolbar where the layout puts it: the logo at the
// bottom left, settings and record at the bottom right, withdraw at the top right.
inline ProtocolPlaces MainWindowPlaces()
{
    ProtocolPlaces places;
    places.mainWindow = QRect(120, 80, 964, 751);
    places.logo = QRect(4, 683, 64, 64);
    places.settings = QRect(880, 700, 48, 48);
    places.withdraw = QRect(880, 13, 48, 48);
    places.record = QRect(800, 700, 48, 48);
    places.layerStepY = 8;
    return places;
}

inline QPixmap Filled(const QColor& colour)
{
    QPixmap picture(48, 48);
    picture.fill(colour);
    return picture;
}

class ProtocolFixture : public ::testing::Test {
protected:
    ProtocolFixture()
    {
        previousSystem_ = platform::SetSystem(&system);
        SharedGridState() = ProtocolGridState{};
        setup.speak = [this](const QString& syllables) { events << "speak " + syllables; };
        setup.places = MainWindowPlaces();
        setup.pictures = {Filled(Qt::red), Filled(Qt::green), Filled(Qt::blue), Filled(Qt::yellow)};
    }

    ~ProtocolFixture() override
    {
        window.reset();
        platform::SetSystem(previousSystem_);
    }

    // Opens the window as the " Record " button does, anew for every call.
    ProtocolWindow* Open()
    {
        window.reset();
        window = std::make_unique<ProtocolWindow>(record, lists, setup);
        ProtocolWindow* w = window.get();
        QObject::connect(w, &ProtocolWindow::homeRequested, [this] { events << "home"; });
        QObject::connect(w, &ProtocolWindow::aboutRequested, [this] { events << "about shown"; });
        QObject::connect(w, &ProtocolWindow::aboutHideRequested, [this] { events << "about hidden"; });
        QObject::connect(w, &ProtocolWindow::logoClicked, [this] { events << "logo"; });
        w->show();
        return w;
    }

    RecordState& state() { return record.state(); }

    // The n-th character (0-based) of a level in the container.
    QString LevelChar(int level, int n) const { return lists.LevelChars[level].mid(n, 1); }

    // A press and release of `button` at `at` in `widget`, as the player makes it.
    static void Click(QWidget* widget, QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF global = widget->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    static void Click(PictureButton* button) { Click(button, QRectF(button->rect()).center()); }

    static bool Shown(const ProtocolWindow* window, const QWidget* control) { return control->isVisibleTo(window); }
    // Where a control lies, in the coordinates of the main window's board panel (one pixel above
    // and left of the client area), in which the toolbar places are given.
    static QRect OnBoardPanel(const ProtocolWindow* window, const QWidget* control)
    {
        return QRect(control->mapTo(window, QPoint(0, 0)) + QPoint(1, 1), control->size());
    }
    static void ClickCell(ProtocolGrid* grid, int column, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        Click(grid->viewport(), QRectF(grid->CellRect(column, row)).center(), button);
    }

    ScreenOnlySystem system;
    const CharacterLists& lists = SyntheticLists();
    LearningRecord record{QString(), LevelLengthsOf(SyntheticLists().LevelChars), FixedNow};
    ProtocolSetup setup;
    std::unique_ptr<ProtocolWindow> window;
    QStringList events;

private:
    platform::System* previousSystem_ = nullptr;
};

}  // namespace quorvel::test
