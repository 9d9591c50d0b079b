// A window of any size: the player sizes it, the board is laid out for the client area and the
// game on it stays; F11 toggles full screen; nothing pulls the window back to the first size.
#include "started_window_fixture.h"

#include "ui/common/picture_button.h"
#include "ui/window/play_controls.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace quorvel::test {
namespace {

class WindowResize : public StartedWindow {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Every tile still on the board lies inside the window.
    void ExpectTilesInside()
    {
        const QRect client(QPoint(), window->size());
        for (int slot = 0; slot < 144; ++slot) {
            const QRect tile(window->board().mapTo(window.get(), window->board().slotRect(slot).topLeft()),
                             window->board().slotRect(slot).size());
            ASSERT_TRUE(client.contains(tile)) << "slot " << slot << " at " << tile.x() << "," << tile.y();
        }
        for (const QWidget* button : {static_cast<QWidget*>(window->settingsButton()),
                                      static_cast<QWidget*>(window->withdrawButton()),
                                      static_cast<QWidget*>(window->redoButton())})
            EXPECT_TRUE(client.intersects(QRect(button->mapTo(window.get(), QPoint()), button->size())));
        // The hint and pause buttons keep off the rounds label, narrow window or not.
        const QRect rounds = window->roundsLabel()->geometry();
        for (const QWidget* button : {static_cast<QWidget*>(window->playControls()->hintButton()),
                                      static_cast<QWidget*>(window->playControls()->pauseButton())}) {
            EXPECT_FALSE(button->geometry().intersects(rounds)) << button->toolTip().toStdString();
            EXPECT_TRUE(client.contains(QRect(button->mapTo(window.get(), QPoint()), button->size())));
        }
    }
};

TEST_F(WindowResize, TheBoardFitsEveryWindowSizeAndKeepsTheGame)
{
    PlayOnePair();
    ClickSlot(FreePair().first);
    const int selected = game().selectedSlot();
    const std::int32_t deal = game().dealNumber();
    const QVector<std::int32_t> history = game().MoveHistory();
    const QSize firstTile = window->board().slotRect(0).size();

    const struct {
        QSize size;
        const char* shape;
    } sizes[] = {{{1300, 820}, "landscape"}, {{640, 1000}, "tall and narrow"}, {{1800, 480}, "wide and short"},
                 {{1700, 1000}, "large"}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.shape);
        window->resize(c.size);
        QApplication::processEvents();
        window->board().repaint();
        QApplication::processEvents();
        EXPECT_EQ(window->size(), c.size) << "the window keeps the size the player gave it";
        ExpectTilesInside();
        EXPECT_EQ(game().dealNumber(), deal) << "no new deal";
        EXPECT_EQ(game().MoveHistory(), history);
        EXPECT_EQ(game().selectedSlot(), selected);
        EXPECT_TRUE(game().IsGone(history[0]));
    }
    // The tall narrow window's width held its tiles back; the large one's are larger than at first.
    window->resize(640, 1000);
    QApplication::processEvents();
    const QSize narrowTile = window->board().slotRect(0).size();
    EXPECT_LT(narrowTile.height(), firstTile.height());
    window->resize(1700, 1000);
    QApplication::processEvents();
    EXPECT_GT(window->board().slotRect(0).height(), narrowTile.height());
}

// The window manager sizes a maximised window; the board follows it and the window stays
// maximised, and restoring brings back the board as it was.
TEST_F(WindowResize, MaximiseAndRestoreKeepTheWindowManagersSizeAndTheGame)
{
    PlayOnePair();
    const std::int32_t deal = game().dealNumber();
    const QSize before = window->size();
    const QRect firstTile = window->board().slotRect(0);
    window->setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() != before; }, 1000));
    QApplication::processEvents();
    EXPECT_TRUE(window->isMaximized()) << "nothing took the maximised state away";
    EXPECT_EQ(window->frameGeometry().size(), window->windowHandle()->screen()->availableGeometry().size());
    ExpectTilesInside();
    window->setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == before; }, 1000));
    QApplication::processEvents();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->board().slotRect(0), firstTile);
    EXPECT_EQ(game().dealNumber(), deal);
    EXPECT_EQ(game().MoveHistory().size(), 2);
    ExpectTilesInside();
}

TEST_F(WindowResize, F11TogglesFullScreenAndTheBoardFollows)
{
    PlayOnePair();
    const std::int32_t deal = game().dealNumber();
    const QSize before = window->size();
    window->fullScreenAction()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(window->isFullScreen());
    ExpectTilesInside();
    window->fullScreenAction()->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(game().dealNumber(), deal);
    EXPECT_EQ(game().MoveHistory().size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == before; }, 1000)) << "back to the size before";
    ExpectTilesInside();
}

}  // namespace
}  // namespace quorvel::test
