#include "protocol_fixture.h"
#include "ui/protocol/grid_delegate.h"

#include <QKeyEvent>
#include <QLabel>

using namespace quorvel;
using namespace quorvel::test;

namespace {

class ProtocolNavigationTest : public ProtocolFixture {};

}  // namespace

TEST_F(ProtocolNavigationTest, ChartViewHasTheLogoGoHomeAndTheGridButtonWhereTheBoardHasThem)
{
    ProtocolWindow* protocol = Open();
    const ProtocolPlaces places = MainWindowPlaces();
    EXPECT_TRUE(Shown(protocol, protocol->logo()));
    EXPECT_EQ(OnBoardPanel(protocol, protocol->logo()), places.logo);
    EXPECT_TRUE(Shown(protocol, protocol->goHomeButton()));
    EXPECT_EQ(OnBoardPanel(protocol, protocol->goHomeButton()), places.withdraw);
    EXPECT_EQ(protocol->goHomeButton()->toolTip(), "Go Home");
    // The grid button: square, as wide as the settings button, in the bottom right corner.
    EXPECT_TRUE(Shown(protocol, protocol->gridViewButton()));
    EXPECT_EQ(OnBoardPanel(protocol, protocol->gridViewButton()),
              QRect(964 - 48 - 5 - 8, 751 - 48 - 5 - 8, 48, 48));
    EXPECT_FALSE(Shown(protocol, protocol->recordButton()));
    EXPECT_FALSE(Shown(protocol, protocol->characterPanel()));
    // The buttons lie over the chart, not under it.
    const QPoint onGoHome = protocol->goHomeButton()->mapTo(protocol, protocol->goHomeButton()->rect().center());
    EXPECT_EQ(protocol->childAt(onGoHome), protocol->goHomeButton());
    // Every picture button shows the pointing hand.
    for (PictureButton* button : {protocol->logo(), protocol->goHomeButton(), protocol->recordButton(),
                                  protocol->gridViewButton()})
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(protocol->goHomeButton()->Picture().toImage().pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(ProtocolNavigationTest, F1AsksForTheAboutBoxOtherKeysAndThePointerSendItAway)
{
    ProtocolWindow* protocol = Open();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(protocol, &f1);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(protocol, &a);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(protocol->chart(), &enter);
    EXPECT_EQ(events, (QStringList{"about shown", "about hidden", "about hidden"}));
    // Keys in the grid reach the same handler once; the pointer over the grid sends the box away.
    events.clear();
    protocol->ShowGridView();
    QApplication::sendEvent(protocol->grid(), &f1);
    QApplication::sendEvent(protocol->grid(), &a);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), protocol->grid()->viewport()->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(protocol->grid()->viewport(), &move);
    EXPECT_EQ(events, (QStringList{"about shown", "about hidden", "about hidden"}));
}

TEST_F(ProtocolNavigationTest, GoHomeAndTheTitleBarBothAskForHomeOnce)
{
    enum class Way { GoHomeOnChart, GoHomeOnGrid, TitleBar };
    for (const Way way : {Way::GoHomeOnChart, Way::GoHomeOnGrid, Way::TitleBar}) {
        SCOPED_TRACE(static_cast<int>(way));
        ProtocolWindow* protocol = Open();
        if (way == Way::GoHomeOnGrid)
            protocol->ShowGridView();
        events.clear();
        if (way == Way::TitleBar)
            protocol->close();
        else
            Click(protocol->goHomeButton());
        EXPECT_EQ(events, QStringList{"home"});
        EXPECT_FALSE(protocol->isVisible());
        // Its owner lets it go; until then it stays whole, and closing it again asks nothing.
        EXPECT_EQ(window.get(), protocol);
        protocol->close();
        EXPECT_EQ(events, QStringList{"home"});
    }
    // Deleting the window, as the main window does when it closes, asks for nothing.
    Open();
    events.clear();
    window.reset();
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ProtocolNavigationTest, GridButtonShowsTheGridAndTheRecordButtonTheChart)
{
    setup.settings = Settings{true, false, false};
    state().LearnedChars[0] = lists.LevelChars[0].left(5);
    ProtocolWindow* protocol = Open();
    const ProtocolPlaces places = MainWindowPlaces();
    Click(protocol->gridViewButton());
    EXPECT_FALSE(protocol->ChartViewShowing());
    EXPECT_TRUE(Shown(protocol, protocol->grid()));
    EXPECT_FALSE(Shown(protocol, protocol->chart()));
    EXPECT_FALSE(Shown(protocol, protocol->gridViewButton()));
    // Below the grid: the logo where it was, the record button where the board has it, and Go
    // Home come down level with the settings button.
    EXPECT_EQ(OnBoardPanel(protocol, protocol->logo()), places.logo);
    EXPECT_TRUE(Shown(protocol, protocol->recordButton()));
    EXPECT_EQ(OnBoardPanel(protocol, protocol->recordButton()), places.record);
    EXPECT_EQ(protocol->recordButton()->toolTip(), " Record ");
    EXPECT_EQ(OnBoardPanel(protocol, protocol->goHomeButton()), QRect(880, 700, 48, 48));
    for (PictureButton* button : {protocol->logo(), protocol->recordButton(), protocol->goHomeButton()}) {
        EXPECT_TRUE(Shown(protocol, button));
        EXPECT_GE(OnBoardPanel(protocol, button).top(), protocol->grid()->height());  // none covers the grid
    }
    ClickCell(protocol->grid(), 1, 1);
    ASSERT_TRUE(Shown(protocol, protocol->characterPanel()));

    Click(protocol->recordButton());
    EXPECT_TRUE(protocol->ChartViewShowing());
    EXPECT_FALSE(Shown(protocol, protocol->recordButton()));
    EXPECT_FALSE(Shown(protocol, protocol->characterPanel()));
    EXPECT_EQ(OnBoardPanel(protocol, protocol->goHomeButton()), places.withdraw);
    // Back in the grid the panel starts empty.
    Click(protocol->gridViewButton());
    EXPECT_TRUE(protocol->characterPanel()->text().isEmpty());
    // The logo asks for the maker's site, as it does on the board.
    events.clear();
    Click(protocol->logo());
    EXPECT_EQ(events, QStringList{"logo"});
}

TEST_F(ProtocolNavigationTest, RebuildKeepsTheViewAndCentresTheWindow)
{
    state().LearnedChars[0] = lists.LevelChars[0].left(30);
    ProtocolWindow* protocol = Open();
    protocol->ShowGridView();
    // The screen turned: the main window is now narrower and higher.
    ProtocolPlaces turned = MainWindowPlaces();
    turned.mainWindow = QRect(0, 0, 700, 900);
    turned.logo = QRect(8, 830, 60, 60);
    turned.settings = QRect(620, 850, 40, 40);
    turned.withdraw = QRect(620, 11, 40, 40);
    turned.record = QRect(550, 850, 40, 40);
    turned.layerStepY = 6;
    protocol->Rebuild(turned);
    EXPECT_FALSE(protocol->ChartViewShowing());
    EXPECT_EQ(protocol->size(), QSize(700, 900));
    EXPECT_EQ(protocol->pos(), QPoint((1600 - 700) / 2, (1000 - 900) / 2));
    EXPECT_EQ(protocol->grid()->CellText(10, 2), LevelChar(0, 29));
    EXPECT_EQ(protocol->grid()->font().pixelSize(),
              GridDelegate::CharacterPixelSize(protocol->grid()->columnWidth(1) - 1));
    EXPECT_EQ(OnBoardPanel(protocol, protocol->recordButton()), turned.record);
    // From the chart view it stays in the chart view, with the new places.
    protocol->ShowChartView();
    protocol->Rebuild(turned);
    EXPECT_TRUE(protocol->ChartViewShowing());
    EXPECT_EQ(OnBoardPanel(protocol, protocol->gridViewButton()), QRect(700 - 40 - 5 - 6, 900 - 40 - 5 - 6, 40, 40));
    EXPECT_EQ(protocol->chart()->size(), QSize(702, 902));
}
