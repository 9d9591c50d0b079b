#pragma once
// A main window with a record, the synthetic container's level lists and a host that writes down
// what the protocol window asks of it; the protocol window is opened as the " Record " button does.
#include "achieve/protocol_grid.h"
#include "achieve/protocol_navigation.h"
#include "achieve/protocol_window.h"
#include "comm/model/container.h"
#include "mahjong/form1.h"
#include "mahjong/image_control.h"
#include "mahjong/model/ole_date.h"
#include "platform/system.h"
#include "synthetic_container.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorvel::test {

// The pointer and the screen as the navigation sees them.
class RecordingSystem : public platform::System {
public:
    QSize ScreenSize() const override { return {1600, 1000}; }
    void SetCursorPos(const QPoint& global) override { cursor = global; }
    QPoint cursor{-1, -1};
};

inline const ContainerData& SyntheticData()
{
    static const ContainerData data = [] {
        SyntheticContainer container;
        return LoadContainerFromBytes(container.Compressed(), QStringLiteral("data0.qvl"));
    }();
    return data;
}

// 14:30 on a Friday; every date of a test is counted from here.
inline QDateTime FixedNow() { return QDateTime(QDate(2024, 3, 15), QTime(14, 30)); }
inline double DaysAgo(int days) { return ToOleDate(FixedNow().addDays(-days)); }

class ProtocolFixture : public ::testing::Test {
protected:
    ProtocolFixture()
    {
        previousSystem_ = platform::SetSystem(&system);
        SharedGridState() = ProtocolGridState{};
        form = std::make_unique<TForm1>(StartOptions{});
        form->data = SyntheticData();
        for (int i = 0; i < 7; ++i)
            form->SettingBoxes[i] = new QCheckBox(form->GroupBox1);
        form->resize(964, 751);
        form->move(120, 80);
        form->Panel1->setGeometry(0, 0, 964, 751);
        form->Image1->move(10, 690);
        form->Image2->move(70, 690);
        form->Image4->move(250, 690);
        form->Image5->move(130, 690);
        form->Image6->move(190, 690);
        SetLabelColour(form->Label4, QColor(255, 255, 0));
        form->SavedWidth = 964;
        form->SavedHeight = 751;

        host.speak = [this](const QString& syllables) { events << "speak " + syllables; };
        host.dispHint = [this] { events << "hint " + form->Label4->text(); };
        host.showAboutBox = [this] { events << "about shown"; };
        host.hideAboutBox = [this] { events << "about hidden"; };
        host.image8MouseEnter = [this] { events << "image8"; };
        host.layerStepY = [] { return 8; };
        host.now = FixedNow;
    }

    ~ProtocolFixture() override
    {
        form.reset();
        Flush();
        platform::SetSystem(previousSystem_);
    }

    TForm2* Open()
    {
        OpenProtocolWindow(*form, host);
        return form->Form2;
    }

    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The n-th character (0-based) of a level in the container.
    QString LevelChar(int level, int n) const { return form->data.LevelChars[level].mid(n, 1); }

    void Check(int settingBox, bool on) { form->SettingBoxes[settingBox]->setChecked(on); }

    // A press and release of `button` on the middle of a grid cell, as the player makes it.
    static void ClickCell(ProtocolGrid* grid, int column, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF at = grid->CellRect(column, row).center();
        const QPointF global = grid->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &release);
    }

    RecordingSystem system;
    std::unique_ptr<TForm1> form;
    ProtocolHost host;
    QStringList events;

private:
    platform::System* previousSystem_ = nullptr;
};

}  // namespace quorvel::test
