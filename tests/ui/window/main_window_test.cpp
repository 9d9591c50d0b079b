// The main window's wiring: the toolbar, the settings panel, the actions and their keys, the board
// menu, the demonstration's keys, the screen turning, and what the labels show of the game.
#include "started_window_fixture.h"

#include "core/board/background_table.h"
#include "core/board/label_contrast.h"
#include "ui/about/about_box.h"
#include "ui/common/picture_button.h"
#include "ui/window/best_time_strip.h"
#include "ui/window/character_panel.h"
#include "ui/window/settings_panel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QUrl>

namespace quorvel::test {
namespace {

class MainWindowTest : public StartedWindow {
protected:
    void SetUp() override { ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString(); }

    // Shows the window and waits until it takes keys, as a player's window does.
    void ShowActive()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Where a widget of the window lies, in the window's coordinates.
    QPoint CentreOf(const QWidget* widget) const
    {
        return widget->mapTo(window.get(), QPoint(widget->width() / 2, widget->height() / 2));
    }

    // The widget a click at `point` (window coordinates) reaches.
    QWidget* WidgetAt(QPoint point) const { return window->childAt(point); }
};

// What a player sees of the header: the labels' text against the board painted behind them, on
// the backgrounds of a few deals, reaches 4.5:1 without counting on the outline.
TEST_F(MainWindowTest, HeaderTextReadsOnTheBoardBehindIt)
{
    window->show();
    QSet<int> backgrounds;
    for (int deal = 0; deal < 12; ++deal) {
        game().Deal();
        backgrounds.insert(game().background());
        SCOPED_TRACE(testing::Message() << "background " << game().background());
        BoardWidget& board = window->board();
        const QImage painted = board.grab().toImage();
        for (OutlinedLabel* label : {window->clockLabel(), window->levelLabel(), window->roundsLabel()}) {
            const QColor text = label->textColour();
            const QRect behind(board.mapFrom(label->parentWidget(), label->pos()), label->size());
            double worst = 21;
            for (int y = behind.top(); y <= behind.bottom(); y += 2)
                for (int x = behind.left(); x <= behind.right(); x += 2) {
                    const QColor b = painted.pixelColor(x, y);
                    worst = std::min(worst, ContrastRatio(ColourValue(text.red(), text.green(), text.blue()),
                                                          ColourValue(b.red(), b.green(), b.blue())));
                }
            EXPECT_GE(worst, 4.5) << label->text().toStdString();
        }
    }
    EXPECT_GE(backgrounds.size(), 4) << "a few backgrounds were seen";
}

TEST_F(MainWindowTest, LabelsShowTheGame)
{
    EXPECT_EQ(window->levelLabel()->text(), game().LevelLine());
    EXPECT_EQ(window->roundsLabel()->text(), game().RoundsText());
    EXPECT_EQ(window->clockLabel()->text(), game().ClockText());
    PlayOnePair();
    EXPECT_EQ(window->roundsLabel()->text(), game().RoundsText());
    EXPECT_TRUE(window->roundsLabel()->text().endsWith(QStringLiteral("142")));
    now = now.addSecs(75);
    game().ClockTick();
    EXPECT_EQ(window->clockLabel()->text(), game().ClockText());
    EXPECT_TRUE(window->clockLabel()->text().contains(QStringLiteral("1:15"))) << window->clockLabel()->text().toStdString();
    // The clock timer's own ticks reach the model.
    now = now.addSecs(60);
    window->clockTimer().setInterval(1);
    window->clockTimer().start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->clockLabel()->text().contains(QStringLiteral("2:15")); }, 2000))
        << window->clockLabel()->text().toStdString();
}

// Every toolbar picture is a button, and shows the pointing hand.
TEST_F(MainWindowTest, ToolbarButtonsShowThePointingHand)
{
    for (PictureButton* button : {window->logo(), window->settingsButton(), window->recordButton(),
                                  window->withdrawButton(), window->redoButton(), window->settingsPanel().newGameButton()})
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor) << button->toolTip().toStdString();
}

TEST_F(MainWindowTest, SettingsPanelOpensFromItsButtonAndClosesOnTheBoard)
{
    window->show();
    QTest::mouseClick(window->settingsButton(), Qt::LeftButton);
    EXPECT_FALSE(window->settingsPanel().isHidden());
    EXPECT_TRUE(window->settingsButton()->isHidden());
    // The pointer coming from a tile onto the bare board closes it.
    auto moveTo = [this](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, window->board().mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&window->board(), &move);
    };
    moveTo(window->board().slotRect(0).center());
    EXPECT_FALSE(window->settingsPanel().isHidden()) << "a tile under the pointer leaves the panel open";
    moveTo(QPoint(3, 3));
    EXPECT_TRUE(window->settingsPanel().isHidden());
    EXPECT_FALSE(window->settingsButton()->isHidden());
}

// The open settings panel leaves the record button uncovered, so a click meant for the record opens
// the record and never deals a new level; and every row of the panel can be clicked.
TEST_F(MainWindowTest, RecordButtonStaysReachableOverTheOpenSettingsPanel)
{
    for (QSize screen : {QSize(1920, 1080), QSize(1366, 768)}) {
        SCOPED_TRACE(screen.width());
        window->Shutdown();
        window.reset();
        system.screen = screen;
        ASSERT_EQ(Start(), 0);
        window->show();
        window->OpenSettingsPanel();
        const QPoint record = CentreOf(window->recordButton());
        EXPECT_EQ(WidgetAt(record), window->recordButton()) << "something lies over the record button";
        const std::int32_t deal = game().dealNumber();
        QTest::mouseClick(window->recordButton(), Qt::LeftButton);
        EXPECT_EQ(game().dealNumber(), deal) << "the click dealt a new game";
        ASSERT_NE(window->protocolWindow(), nullptr) << "the record did not open";
        EXPECT_TRUE(window->isHidden()) << "the protocol window takes the main window's place";
        // Every level button can still be pressed somewhere.
        window->protocolWindow()->close();
        QApplication::processEvents();
        window->OpenSettingsPanel();
        for (int level = 0; level < 6; ++level) {
            QRadioButton* button = window->settingsPanel().levelButton(level);
            for (QPoint at : {QPoint(4, button->height() / 2), QPoint(button->width() - 4, button->height() / 2)})
                EXPECT_EQ(WidgetAt(button->mapTo(window.get(), at)), button) << "HSK" << level + 1;
        }
        EXPECT_TRUE(window->rect().contains(window->settingsPanel().geometry().translated(
            window->settingsPanel().parentWidget()->mapTo(window.get(), QPoint(0, 0)))))
            << "the panel left the window";
    }
}

TEST_F(MainWindowTest, FaceChangesApplyAtTheNextDealAndLevelsDealAtOnce)
{
    const QString kaiti = window->board().faceFont().family();
    const BoardState before = game().board();
    window->settingsPanel().faceBox(FaceStyle::SimCursive)->click();
    EXPECT_EQ(window->board().faceFont().family(), kaiti) << "the faces keep their font until the next deal";
    EXPECT_EQ(game().board().SlotChar, before.SlotChar) << "a face box deals nothing";
    window->newGameAction()->trigger();
    EXPECT_EQ(window->board().faceFont().family(), window->fonts().faces.SimCursiveFace);
    EXPECT_FALSE(game().settings().pinyin || game().settings().meaning) << "the face leaves the other settings alone";

    PlayOnePair();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window->settingsPanel().levelButton(3), &press);
    EXPECT_EQ(game().settings().level, 3);
    EXPECT_TRUE(game().MoveHistory().isEmpty()) << "a new deal";
    EXPECT_TRUE(window->levelLabel()->text().startsWith(QStringLiteral("HSK4")));
    const QString line = window->content().LevelChars[3];
    for (int k = 0; k < 144; ++k)
        ASSERT_TRUE(line.contains(game().SlotChar(k))) << "slot " << k;
}

TEST_F(MainWindowTest, KeysReachTheActions)
{
    ShowActive();
    PlayOnePair();
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(game().MoveHistory().isEmpty()) << "Ctrl+Z withdraws";
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(game().MoveHistory().size(), 2) << "Ctrl+Y redoes";
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(game().MoveHistory().size(), 2) << "Ctrl+Shift+Z redoes";
    const std::int32_t deal = game().dealNumber();
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_NE(game().dealNumber(), deal) << "Ctrl+N deals";
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_NE(window->aboutBox(), nullptr);
    EXPECT_TRUE(window->aboutBox()->isVisible()) << "F1 shows the About box";
}

TEST_F(MainWindowTest, F5AndTheBoardMenuStartTheDemonstrationAndAnyKeyStopsIt)
{
    ShowActive();
    const QList<QAction*> items = window->boardMenu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[0]->text().startsWith(QStringLiteral("About Quorvel")));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Demo"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3], window->askBeforeDiscardAction());
    items[1]->trigger();
    EXPECT_TRUE(game().demoRunning());
    EXPECT_TRUE(window->demoTimer().isActive());
    game().StopDemo();
    EXPECT_FALSE(window->demoTimer().isActive());

    QTest::keyPress(window.get(), Qt::Key_F5);
    EXPECT_TRUE(game().demoRunning());
    // Its release and the held key's repeats do not stop it; the next key does, and does nothing else.
    QTest::keyRelease(window.get(), Qt::Key_F5);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(window.get(), &repeat);
    EXPECT_TRUE(game().demoRunning());
    // Ctrl+N as the window system delivers it: before any shortcut runs, the key is offered to
    // the window, which keeps it; the press that follows is swallowed too.
    const std::int32_t deal = game().dealNumber();
    QKeyEvent offer(QEvent::ShortcutOverride, Qt::Key_N, Qt::ControlModifier);
    QApplication::sendEvent(window.get(), &offer);
    EXPECT_TRUE(offer.isAccepted()) << "the shortcut was not held back";
    EXPECT_FALSE(game().demoRunning());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(window.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_N, Qt::ControlModifier);
    QApplication::sendEvent(window.get(), &release);
    EXPECT_EQ(game().dealNumber(), deal) << "the key that stopped it did nothing else";

    // A press on a free tile stops it and selects nothing.
    ASSERT_TRUE(game().StartDemo());
    const auto [a, b] = FreePair();
    ASSERT_NE(a, -1);
    const QPoint centre = window->board().slotRect(a).center();
    QTest::mouseMove(&window->board(), centre);
    QTest::mouseClick(&window->board(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_FALSE(game().demoRunning());
    EXPECT_EQ(game().selectedSlot(), -1);
}

TEST_F(MainWindowTest, TimersFollowTheGame)
{
    EXPECT_TRUE(window->clockTimer().isActive());
    EXPECT_EQ(window->blinkTimer().isActive(), game().blinkRunning());
    // Idle long enough, the first free pair blinks on the blink timer.
    for (int tick = 0; tick < 30 && !game().blinkPair(); ++tick)
        game().ClockTick();
    ASSERT_TRUE(game().blinkRunning());
    EXPECT_TRUE(window->blinkTimer().isActive());
    const auto pair = game().blinkPair();
    ASSERT_TRUE(pair.has_value());
    ClickSlot(FreePair().first);
    EXPECT_FALSE(window->blinkTimer().isActive()) << "a click ends the blink";
}

TEST_F(MainWindowTest, TurningTheScreenLaysTheSameGameOutAgain)
{
    PlayOnePair();
    const BoardState before = game().board();
    const QSize landscape = window->size();
    const std::int32_t rounds = window->record().rounds();

    system.screen = QSize(1080, 1920);
    window->CheckOrientation();
    EXPECT_EQ(window->placer().orientation(), 1);
    EXPECT_NE(window->size(), landscape);
    EXPECT_EQ(window->placer().workHeight(), window->placer().workWidth() * 75 / 100);
    EXPECT_EQ(window->height(), window->placer().workHeight());
    EXPECT_EQ(game().board().SlotChar, before.SlotChar) << "no new deal";
    EXPECT_EQ(game().board().Gone, before.Gone);
    EXPECT_EQ(window->record().rounds(), rounds);

    const QSize portrait = window->size();
    window->CheckOrientation();
    EXPECT_EQ(window->size(), portrait) << "an unchanged screen changes nothing";
}

TEST_F(MainWindowTest, LogoOpensTheHelpPageBesideTheContainer)
{
    EXPECT_FALSE(window->logo()->toolTip().isEmpty()) << "the logo says what it does";
    const QString page = folder.filePath(QStringLiteral("help/index.html"));
    // Without the page: a message names the missing file and nothing is opened.
    system.messages.clear();
    emit window->logo()->clicked();
    EXPECT_TRUE(system.opened.isEmpty());
    ASSERT_EQ(system.messages.size(), 1) << system.messages.join("\n").toStdString();
    EXPECT_TRUE(system.messages[0].contains(QDir::toNativeSeparators(page))) << system.messages[0].toStdString();

    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("help")));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    emit window->logo()->clicked();
    ASSERT_EQ(system.opened.size(), 1);
    EXPECT_EQ(system.opened[0], QUrl::fromLocalFile(page).toString());
    EXPECT_EQ(system.messages.size(), 1);

    // The About box's link opens the same page.
    window->ShowAboutBox();
    ASSERT_NE(window->aboutBox(), nullptr);
    window->aboutBox()->OpenHelpPage();
    ASSERT_EQ(system.opened.size(), 2);
    EXPECT_EQ(system.opened[1], system.opened[0]);
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The pointer crossing the board on its way to the About box's link leaves the box shown, so that
// the link takes the click; a click beside the box only closes it and takes no tile; a pointer
// turning away from the box sends it off.
TEST_F(MainWindowTest, TheAboutBoxsLinkCanBeReachedAndNoClickPassesThroughIt)
{
    ShowActive();
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("help")));
    QFile page(folder.filePath(QStringLiteral("help/index.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();
    window->ShowAboutBox();
    AboutBox* box = window->aboutBox();
    ASSERT_TRUE(box->isVisible());
    BoardWidget& board = window->board();
    // A free tile the box does not cover, and the way from it to the link.
    int slot = -1;
    for (int k = 0; k < kSlotCount && slot < 0; ++k)
        if (IsSlotFree(game().board(), k) &&
            !box->frameGeometry().intersects(QRect(board.mapToGlobal(board.slotRect(k).topLeft()), board.slotRect(k).size())))
            slot = k;
    ASSERT_GE(slot, 0);
    const QPoint tile = board.slotRect(slot).center();
    QLabel* link = box->linkLabel();
    const QPoint linkOnBoard = board.mapFromGlobal(link->mapToGlobal(link->rect().center()));
    for (int step = 0; step <= 40; ++step) {
        const QPoint at = tile + (linkOnBoard - tile) * step / 40;
        if (box->frameGeometry().contains(board.mapToGlobal(at)))
            break;
        SendMouse(&board, QEvent::MouseMove, at);
    }
    ASSERT_TRUE(box->isVisible()) << "the box went while the pointer headed for its link";
    // Into the box over its bottom edge, then the click on the link.
    const QPoint linkAt = link->rect().center();
    SendMouse(box, QEvent::MouseMove, QPoint(link->mapTo(box, linkAt).x(), box->height() - 2));
    SendMouse(box, QEvent::MouseMove, link->mapTo(box, linkAt));
    ASSERT_TRUE(box->isVisible()) << "coming in over the edge sent it off";
    SendMouse(link, QEvent::MouseButtonPress, linkAt, Qt::LeftButton);
    SendMouse(link, QEvent::MouseButtonRelease, linkAt, Qt::LeftButton);
    EXPECT_EQ(system.opened, QStringList{QUrl::fromLocalFile(page.fileName()).toString()});
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(game().selectedSlot(), -1);

    // A click on a tile beside the shown box closes the box, and nothing more.
    window->ShowAboutBox();
    ASSERT_TRUE(box->isVisible());
    SendMouse(&board, QEvent::MouseButtonPress, tile, Qt::LeftButton);
    SendMouse(&board, QEvent::MouseButtonRelease, tile, Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(game().selectedSlot(), -1) << "the click went through the closing box to the tile";
    // With the box gone the same click takes the tile.
    SendMouse(&board, QEvent::MouseButtonPress, tile, Qt::LeftButton);
    SendMouse(&board, QEvent::MouseButtonRelease, tile, Qt::LeftButton);
    EXPECT_EQ(game().selectedSlot(), slot);

    // The pointer leaving the box across the board sends it off.
    window->ShowAboutBox();
    for (int step = 0; step <= 40; ++step)
        SendMouse(&board, QEvent::MouseMove, linkOnBoard + (tile - linkOnBoard) * step / 40);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(MainWindowTest, BestTimeStripWithoutABestTimeIsHidden)
{
    ASSERT_EQ(window->record().bestTimeText(), QStringLiteral("Highst"));
    EXPECT_TRUE(window->bestTimeStrip()->isHidden());
}

// The player's selection explains the character in the panel, by the settings.
TEST_F(MainWindowTest, CharacterPanelShowsWhatTheModelSays)
{
    Settings settings = game().settings();
    settings.meaning = true;
    game().SetSettings(settings);
    const int slot = FreePair().first;
    ClickSlot(slot);
    EXPECT_EQ(window->characterPanel()->text(), game().SlotMeaning(slot));
    EXPECT_FALSE(window->characterPanel()->text().isEmpty());
}

}  // namespace
}  // namespace quorvel::test
