// The window without a mouse: the hint and pause controls, Tab's way from the board through the
// toolbar, the names and tips a screen reader and the player read, and the pause of a game the
// player left (the window minimised or hidden).
#include "ui/window/main_window.h"

#include "ui/board/board_widget.h"
#include "ui/board/end_panel.h"
#include "ui/common/picture_button.h"
#include "ui/common/tab_chain.h"
#include "ui/window/best_time_strip.h"
#include "ui/window/character_panel.h"
#include "ui/window/play_controls.h"
#include "ui/window/settings_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace quorvel {

namespace {
QString KeysText(const QAction* action)
{
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts())
        keys << key.toString(QKeySequence::NativeText);
    return keys.join(QStringLiteral(", "));
}

void Name(QWidget* control, const QString& name, const QString& tip)
{
    control->setAccessibleName(name);
    control->setToolTip(tip);
}
}  // namespace

void MainWindow::ConnectPlayControls()
{
    playControls_ = new PlayControls(*game_, *this, *boardArea_);
    playControls_->HoldWhilePaused({newGameAction_, withdrawAction_, redoAction_, demoAction_});

    // Keys for the toolbar pictures that had none, so every one of them has a shortcut.
    auto key = [this](const QString& text, const QKeySequence& sequence) {
        auto* made = new QAction(text, this);
        made->setShortcut(sequence);
        made->setShortcutContext(Qt::WindowShortcut);
        addAction(made);
        return made;
    };
    connect(key(QStringLiteral("Settings"), QKeySequence(Qt::Key_F2)), &QAction::triggered, this, [this] {
        if (settingsPanel_->isVisible())
            CloseSettingsPanel();
        else
            OpenSettingsPanel();
    });
    connect(key(QStringLiteral("Record"), QKeySequence(Qt::Key_F3)), &QAction::triggered, this,
            &MainWindow::OpenProtocolWindow);
    connect(key(QStringLiteral("Help"), QKeySequence(Qt::SHIFT | Qt::Key_F1)), &QAction::triggered, this,
            &MainWindow::OpenHelpPage);
    NameControls();

    // Tab goes from the board through the toolbar in the order the buttons stand, and back; an
    // emptied board's "New game" comes first.
    QWidget* order[] = {board_,
                        endPanel_->newGameButton(),
                        playControls_->pauseButton(),
                        playControls_->hintButton(),
                        redoButton_,
                        withdrawButton_,
                        recordButton_,
                        settingsButton_,
                        logo_};
    ChainTabOrder(order);
}

void MainWindow::NameControls()
{
    const QString newGameKeys = KeysText(newGameAction_);
    Name(settingsButton_, QStringLiteral("Settings and new game"),
         QStringLiteral("Settings + New game (F2; a new game: %1)").arg(newGameKeys));
    Name(withdrawButton_, QStringLiteral("Undo"), QStringLiteral(" Undo (%1) ").arg(KeysText(withdrawAction_)));
    Name(redoButton_, QStringLiteral("Redo"), QStringLiteral(" Redo (%1) ").arg(KeysText(redoAction_)));
    Name(recordButton_, QStringLiteral("Record"), QStringLiteral(" Record (F3) "));
    Name(logo_, QStringLiteral("Help"), logo_->toolTip() + QStringLiteral(" (Shift+F1; About: F1)"));
    Name(settingsPanel_->newGameButton(), QStringLiteral("New game"), QStringLiteral("New Game (%1)").arg(newGameKeys));

    Name(clockLabel_, QStringLiteral("Clock"), QStringLiteral("The game's time, at zero until the first tile is selected"));
    Name(levelLabel_, QStringLiteral("Level"), levelLabel_->toolTip());
    Name(roundsLabel_, QStringLiteral("Games and tiles left"), roundsLabel_->toolTip());
    Name(characterPanel_, QStringLiteral("Character panel"),
         QStringLiteral("The meaning or pinyin of the tile chosen; H asks for a hint"));
    Name(bestTimeStrip_, QStringLiteral("Best times"), QStringLiteral("The best time of each level"));
    // The board's own tip would cover its tiles' pinyin tips: its keys are said, not shown.
    board_->setAccessibleName(QStringLiteral("Board"));
    board_->setAccessibleDescription(
        QStringLiteral("Arrows move, Enter or Space takes a tile, Escape drops it, H hints, P pauses"));

    for (QCheckBox* box : {settingsPanel_->pinyinBox(), settingsPanel_->meaningBox(), settingsPanel_->voiceBox(),
                           settingsPanel_->toneColoursBox(), settingsPanel_->reviewBox()})
        Name(box, box->text(), box->text() + QStringLiteral(" (Tab to it, Space switches it)"));
    Name(settingsPanel_->pairsChoice(), QStringLiteral("Pairs"),
         QStringLiteral("Pairs: which tiles match, from the next deal (Tab to it, arrows choose)"));
    for (FaceStyle face : {FaceStyle::Kaiti, FaceStyle::SimHei, FaceStyle::SimCursive, FaceStyle::Traditional}) {
        QRadioButton* box = settingsPanel_->faceBox(face);
        Name(box, box->text(), box->text() + QStringLiteral(" face (Tab to the faces, arrows choose one)"));
    }
    for (int level = 0; level < kLevelButtonCount; ++level) {
        QRadioButton* button = settingsPanel_->levelButton(level);
        Name(button, button->text(), button->text() + QStringLiteral(": deals a game of this level"));
    }
}

// A game left alone pauses; it goes on when the player comes back and presses a key or clicks.
void MainWindow::PauseWhileAway()
{
    if (game_->gameStarted() && game_->outcome() == GameModel::Outcome::Playing)
        game_->Pause();
}

}  // namespace quorvel
