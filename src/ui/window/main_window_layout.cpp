// Laying the window and the board out for the screen, and keeping it where the layout put it.
#include "ui/window/main_window.h"

#include "core/board/background_table.h"
#include "media/glyph_test.h"
#include "platform/system.h"
#include "ui/board/board_widget.h"
#include "ui/common/picture_button.h"
#include "ui/common/tahoma.h"
#include "ui/window/best_time_strip.h"
#include "ui/window/play_controls.h"
#include "ui/window/settings_panel.h"

#include <QFontInfo>
#include <QLabel>
#include <QTimer>
#include <QWindow>

namespace quorvel {

namespace {
QRect ToRect(const LayoutRect& r) { return QRect(r.left, r.top, r.width, r.height); }

// The checked face decides the family and the face's share of the tile height.
struct FaceChoice {
    QString family;
    int percent;
};
FaceChoice ChooseFace(FaceStyle face, const FaceNames& faces)
{
    switch (face) {
    case FaceStyle::SimHei: return {faces.SimHeiFace, 54};
    case FaceStyle::SimCursive: return {faces.SimCursiveFace, 57};
    case FaceStyle::Traditional: return {faces.TraditionalFace, 49};
    case FaceStyle::Kaiti: break;
    }
    return {faces.KaitiFace, 54};
}
}  // namespace

void MainWindow::LayOut(bool byOrientationWatch)
{
    layout_ = ComputeWindowLayout(placer_.Input(height(), y(), toolbar_.height, settingsPanel_->width()));
    // The layout's size is where the window starts; from then on the player may size it freely.
    setMinimumSize(kMinimumClientWidth, kMinimumClientHeight);
    resize(layout_.formWidth, layout_.formHeight);
    ApplyLayout();

    const QRect place = placer_.PlaceAfterLayout(layout_);
    move(place.topLeft());
    const bool redrawOnly = placer_.Adopt(layout_, byOrientationWatch);
    ApplyFaceFont();
    if (redrawOnly)
        game_->Redraw();
    else
        game_->Deal();
}

void MainWindow::LayOutForClient()
{
    layout_ = ComputeClientLayout(placer_.Input(height(), y(), toolbar_.height, settingsPanel_->width()), width(),
                                  height());
    ApplyLayout();
    ApplyFaceFont();
    game_->Redraw();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (started_ && size() != QSize(layout_.formWidth, layout_.formHeight))
        LayOutForClient();
}

// Puts every control where the layout says.
void MainWindow::ApplyLayout()
{
    settingsPanel_->ApplyLayout(layout_);
    boardArea_->setGeometry(ToRect(layout_.boardArea));
    logo_->setGeometry(ToRect(layout_.logo));
    settingsButton_->setGeometry(ToRect(layout_.settingsButton));
    settingsPanel_->SetNewGamePicture(settingsButton_->Picture());
    recordButton_->setGeometry(ToRect(layout_.recordButton));
    PlaceSettingsPanel();
    withdrawButton_->setGeometry(ToRect(layout_.withdrawButton));
    redoButton_->setGeometry(ToRect(layout_.redoButton));

    const QFont labelFont = TahomaOfHeight(layout_.labelFontHeight, true);
    for (OutlinedLabel* label : {clockLabel_, levelLabel_, roundsLabel_}) {
        label->setFont(labelFont);
        label->adjustSize();
    }
    // The text stands where the layout puts it; the outline reaches out around it.
    const int margin = clockLabel_->OutlineMargin();
    clockLabel_->move(layout_.clockLabel.left - margin, layout_.clockLabel.top - margin);
    levelLabel_->move(layout_.levelLabel.left - margin, layout_.levelLabel.top - margin);
    bestTimeStrip_->move(layout_.bestTimeStrip.left, layout_.bestTimeStrip.top);
    PlaceRoundsLabel();

    board_->setGeometry(ToRect(layout_.background));
    board_->SetRewardPicture(toolbar_.reward);
    board_->SetLogoWidth(logo_->width());
}

// The rounds text grows on a blocked board ("12   Left: 84"): rather than run under the pause
// button it moves left, as far as the level line leaves room; what still does not fit sends the
// hint and pause buttons down a row.
void MainWindow::PlaceRoundsLabel()
{
    if (!playControls_)
        return;
    const int margin = roundsLabel_->OutlineMargin();
    const int step = withdrawButton_->x() - redoButton_->x();
    const int pauseLeft = redoButton_->x() - 2 * step;
    const int fits = pauseLeft - roundsLabel_->width();
    // Half a letter apart from the level line, as the counters are fitted.
    const int leftmost = levelLabel_->geometry().right() + 1 + QFontInfo(clockLabel_->font()).pixelSize() / 2;
    const int placed = layout_.roundsLabel.left - margin;
    const int left = std::min(placed, std::max(fits, leftmost));
    roundsLabel_->move(left, layout_.roundsLabel.top - margin);
    playControls_->Place(redoButton_->geometry(), withdrawButton_->geometry(), roundsLabel_->geometry());
}

// The window manager's frame is known only once the window is on screen; a frame other than the
// one the layout assumed lays the window out again for it, keeping the game.
void MainWindow::FitFrame()
{
    if (!windowHandle() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    // A window the player has sized meanwhile keeps the player's size.
    const bool asLaidOut = size() == placer_.placedSize();
    if (placer_.SetFrameMargins(windowHandle()->frameMargins()) && asLaidOut)
        LayOut(true);
}

// The open panel stands in the board's lower right corner, which would cover the record button
// beside the settings button: a click meant for the record would land on a level button and deal
// a new game. The panel ends just above the toolbar row instead.
void MainWindow::PlaceSettingsPanel()
{
    const QRect panel = settingsPanel_->geometry();
    if (panel.intersects(recordButton_->geometry()))
        settingsPanel_->move(panel.left(), std::max(0, recordButton_->y() - 2 - panel.height()));
}

// Fonts installed after the first board may change how the texts of the window measure: the
// panel's captions and the labels are fitted again.
void MainWindow::RefitTexts()
{
    settingsPanel_->ApplyLayout(layout_);
    PlaceSettingsPanel();
    for (OutlinedLabel* label : {clockLabel_, levelLabel_, roundsLabel_})
        label->adjustSize();
    PlaceRoundsLabel();
}

// The face font follows the settings and the tile height; it is chosen afresh for every deal and
// every redraw.
void MainWindow::ApplyFaceFont()
{
    InstallChosenFace(game_->settings().face);
    const FaceChoice choice = ChooseFace(game_->settings().face, fonts_.faces);
    QFont font = this->font();
    if (!choice.family.isEmpty())
        font.setFamily(choice.family);
    font.setBold(game_->settings().face == FaceStyle::Kaiti);
    const int tileWidth = layout_.tiles.tileWidth;
    const int tileHeight = layout_.tiles.tileHeight;
    const int fontHeight = tileHeight * choice.percent / 100;
    font.setPixelSize(std::max(1, fontHeight));
    font.setStyleStrategy(QFont::PreferAntialias);
    const QPoint origin((tileWidth * 89 / 100 - fontHeight) / 2, (tileHeight * 86 / 100 - fontHeight) / 2);
    std::array<QRect, kSlotCount> places;
    for (int k = 0; k < kSlotCount; ++k)
        places[static_cast<std::size_t>(k)] =
            QRect(layout_.slotPositions[k].left, layout_.slotPositions[k].top, tileWidth, tileHeight);
    board_->SetLayout(places, QSize(tileWidth, tileHeight), font, origin);
    // Only "Traditional" deals ask whether the face draws a character; others skip the font look-up.
    if (game_->settings().traditional())
        game_->SetGlyphTest([tester = std::make_shared<GlyphTester>(font)](QChar c) { return tester->HasGlyph(c); });
    else
        game_->SetGlyphTest({});
}

void MainWindow::CheckOrientation()
{
    if (!started_ || !placer_.OrientationChanged())
        return;
    CloseSettingsPanel();
    LoadToolbar(false);
    LayOut(true);
    // The protocol window follows the turn as well.
    if (protocolWindow_)
        OpenProtocolWindow();
}

}  // namespace quorvel
