// The main window as a view of the game: what the model says changes the labels, the panel and
// the timers; the toolbar, the settings panel and the actions send the player's wishes back.
#include "ui/window/main_window.h"

#include "core/board/background_table.h"
#include "core/board/label_contrast.h"
#include "core/game/best_time.h"
#include "core/content/voice_index.h"
#include "media/board_background.h"
#include "media/game_voice.h"
#include "platform/system.h"
#include "ui/board/board_widget.h"
#include "ui/board/end_panel.h"
#include "ui/common/picture_button.h"
#include "ui/window/best_time_strip.h"
#include "ui/window/character_panel.h"
#include "ui/window/demo_input_guard.h"
#include "ui/window/game_tooltips.h"
#include "ui/window/play_controls.h"
#include "ui/window/settings_panel.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace quorvel {

namespace {
void SetLabelText(OutlinedLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

// A labelled counter keeps to its room: its font shrinks (to no less than two thirds of the
// layout's) rather than run into the next label or the toolbar.
void FitLabelText(OutlinedLabel* label, const QString& text, int layoutPixels, int room)
{
    QFont font = label->font();
    font.setPixelSize(std::max(1, layoutPixels));
    label->setFont(font);
    SetLabelText(label, text);
    for (int pixels = layoutPixels - 1; label->width() > room && pixels >= layoutPixels * 2 / 3; --pixels) {
        font.setPixelSize(pixels);
        label->setFont(font);
        label->adjustSize();
    }
}
}  // namespace

void MainWindow::ConnectGame()
{
    GameModel& game = *game_;
    // The question's switch lives beside the record; a run that writes nothing still reads it.
    QString optionsProblem;
    gameOptions_ = ReadGameOptions(OptionsFilePath(), &optionsProblem);
    optionsFileKept_ = !optionsProblem.isEmpty();
    if (optionsFileKept_)
        platform::Sys().ShowMessage(QApplication::applicationName(),
                                    QStringLiteral("The options file cannot be read (%1). The game starts with its usual "
                                                   "options and leaves that file as it is.")
                                        .arg(optionsProblem),
                                    platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    game.SetAskBeforeDiscard(gameOptions_.askBeforeDiscard);
    askBeforeDiscardAction_->setChecked(gameOptions_.askBeforeDiscard);
    boardMenu_->addSeparator();
    boardMenu_->addAction(askBeforeDiscardAction_);
    connect(askBeforeDiscardAction_, &QAction::toggled, this, &MainWindow::SetAskBeforeDiscard);

    pinyinTips_ = new PinyinTips(*board_, game);
    connect(&game, &GameModel::boardDealt, this, [this] {
        // A deal or a redraw follows every layout: the tip takes the level line's new height.
        pinyinTips_->SetTextHeight(QFontInfo(levelLabel_->font()).pixelSize());
        ShowLabelColours();
        ShowCounters();
        ShowClock();
        ShowCharacterPanel();
        ShowBestTime();
        ShowBoardEnd();
    });
    connect(&game, &GameModel::countersChanged, this, &MainWindow::ShowCounters);
    connect(&game, &GameModel::slotsChanged, this, &MainWindow::KeepProgress);  // progress is saved pair by pair
    // The end of a board changes the rounds text, which also covers the demonstration's last pair.
    connect(&game, &GameModel::countersChanged, this, &MainWindow::ShowBoardEnd);
    connect(endPanel_, &EndPanel::newGameRequested, newGameAction_, &QAction::trigger);
    connect(&game, &GameModel::clockChanged, this, &MainWindow::ShowClock);
    connect(&game, &GameModel::panelChanged, this, &MainWindow::ShowCharacterPanel);
    // A new selection with the same pinyin leaves the panel's text as it was: it follows the tile.
    connect(&game, &GameModel::slotsChanged, this, [this] {
        if (panelBesideSlot_ >= 0 && panelBesideSlot_ != game_->selectedSlot())
            ShowCharacterPanel();
    });
    connect(&game, &GameModel::timersChanged, this, &MainWindow::SyncTimers);
    connect(&game, &GameModel::bestTimeChanged, this, &MainWindow::ShowBestTime);
    connect(&game, &GameModel::speakRequested, this, &MainWindow::Speak);
    connect(&game, &GameModel::speechCutRequested, this, [this] { voice_->speech().Cut(); });
    connect(&game, &GameModel::boardBlocked, this, [] { platform::Sys().Beep(); });

    connect(&clockTimer_, &QTimer::timeout, &game, &GameModel::ClockTick);
    connect(&blinkTimer_, &QTimer::timeout, &game, &GameModel::BlinkTick);
    connect(&demoTimer_, &QTimer::timeout, &game, &GameModel::DemoStep);

    // The pointer reaching the bare board closes the settings panel; the About box waits until the
    // pointer turns away from it (it may be on its way to the box's link).
    connect(board_, &BoardWidget::contextMenuRequested, this, [this](QPoint global) { boardMenu_->popup(global); });
    connect(board_, &BoardWidget::backgroundEntered, this, &MainWindow::CloseSettingsPanel);

    connect(settingsButton_, &PictureButton::clicked, this, &MainWindow::OpenSettingsPanel);
    connect(recordButton_, &PictureButton::clicked, this, &MainWindow::OpenProtocolWindow);
    connect(withdrawButton_, &PictureButton::clicked, withdrawAction_, &QAction::trigger);
    connect(redoButton_, &PictureButton::clicked, redoAction_, &QAction::trigger);
    connect(logo_, &PictureButton::clicked, this, &MainWindow::OpenHelpPage);

    // A changed setting is on disk at once, as a pair is: a game that ends without closing (a lost
    // display) keeps it.
    connect(settingsPanel_, &SettingsPanel::settingsEdited, this, [this](const Settings& settings) {
        game_->SetSettings(settings);
        KeepProgress();
    });
    connect(settingsPanel_, &SettingsPanel::levelChosen, this, [this](int level) {
        if (!MayDiscardGame()) {
            settingsPanel_->Show(game_->settings());  // the level button goes back
            return;
        }
        ApplyFaceFont();
        game_->SelectLevel(level);
        KeepProgress();
    });
    connect(settingsPanel_, &SettingsPanel::newGameRequested, newGameAction_, &QAction::trigger);

    connect(newGameAction_, &QAction::triggered, this, [this] {
        if (!MayDiscardGame())
            return;
        ApplyFaceFont();
        game_->Deal();
    });
    connect(withdrawAction_, &QAction::triggered, this, [this] {
        game_->Withdraw();
        LeaveOverlays();
    });
    connect(redoAction_, &QAction::triggered, this, [this] {
        game_->Redo();
        LeaveOverlays();
    });
    connect(demoAction_, &QAction::triggered, this, [this] { game_->StartDemo(); });
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::ShowAboutBox);
    ConnectLearning();
}

// An emptied board tells how it ended below its rewards, in the level line's size.
void MainWindow::ShowBoardEnd()
{
    const QString text = game_->BoardEndText();
    const QRect area = board_->geometry();
    const int fontHeight = std::max(12, QFontInfo(levelLabel_->font()).pixelSize());
    const bool wasShown = !endPanel_->isHidden();
    // The keys follow the game: the emptied board's "New game" takes them from the board, and
    // the next board takes them back (a hidden button would pass them on to the toolbar).
    if (text.isEmpty() && endPanel_->isAncestorOf(QApplication::focusWidget()))
        board_->setFocus(Qt::OtherFocusReason);
    endPanel_->Show(text, fontHeight, area, area.top() + area.height() * 3 / 5);
    if (!wasShown && !endPanel_->isHidden() && board_->hasFocus())
        endPanel_->newGameButton()->setFocus(Qt::OtherFocusReason);
}

// The bare board under the pointer, or a move made: the settings panel and the About box go.
void MainWindow::LeaveOverlays()
{
    HideAboutBox();
    CloseSettingsPanel();
}

// The board's background colours in the band the header's labels stand in, as painted.
std::vector<std::uint32_t> MainWindow::ColoursBehindLabels() const
{
    if (!board_)
        return {};
    QRect band;
    for (const OutlinedLabel* label : {clockLabel_, levelLabel_, roundsLabel_})
        band |= label->geometry();
    band = QRect(board_->mapFrom(boardArea_, band.topLeft()), QSize(boardArea_->width() - band.left(), band.height()));
    if (band.isEmpty())
        return {};
    QImage painted(band.size(), QImage::Format_RGB32);
    painted.fill(Qt::black);
    {
        QPainter painter(&painted);
        painter.translate(-band.topLeft());
        board_->pictures().background().Paint(painter, band);
    }
    QSet<std::uint32_t> colours;
    for (int y = 0; y < painted.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < painted.width(); ++x)
            colours.insert(ColourValue(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    return {colours.begin(), colours.end()};
}

void MainWindow::ShowLabelColours()
{
    const BackgroundRow& row = BackgroundRowFor(game_->background());
    panelColour_ = ToQColor(row.panelColour);
    // The table's colour where it reads on the background behind the labels, else one near it.
    const QColor text = ToQColor(ReadableLabelColour(row.labelColour, ColoursBehindLabels()));
    for (OutlinedLabel* label : {clockLabel_, levelLabel_, roundsLabel_})
        label->SetTextColour(text);
    QPalette panel = characterPanel_->palette();
    panel.setColor(QPalette::WindowText, panelColour_);
    characterPanel_->setPalette(panel);
}

void MainWindow::ShowCounters()
{
    // Each counter shrinks to its room: the level line up to where the counter is laid out, the
    // counter up to the toolbar; then the counter moves clear of the pause and hint buttons, which
    // step down a row only when it still needs their place.
    const int pixels = QFontInfo(clockLabel_->font()).pixelSize();
    const int gap = pixels / 2;
    FitLabelText(levelLabel_, game_->LevelLine(), pixels, layout_.roundsLabel.left - levelLabel_->x() - gap);
    FitLabelText(roundsLabel_, game_->RoundsText(), pixels,
                 redoButton_->x() - (levelLabel_->geometry().right() + 1 + gap));
    PlaceRoundsLabel();
}

void MainWindow::ShowClock() { SetLabelText(clockLabel_, game_->ClockText()); }

// The character panel lies between the board's bottom row and the window's bottom.
void MainWindow::ShowCharacterPanel()
{
    CharacterPanel::Area area;
    area.windowWidth = width();
    area.windowHeight = height();
    area.logoWidth = logo_->width();
    area.areaWidth = boardArea_->width();
    area.areaTop = layout_.slotPositions[80].top + layout_.tiles.tileHeight;
    area.areaBottom = boardArea_->height();
    // Pinyin in tone colours, on the plate that suits the background's panel colour.
    characterPanel_->SetPinyinColours(gameOptions_.toneColours && game_->panelIsPinyin(),
                                      RelativeLuminance(BackgroundRowFor(game_->background()).panelColour) > 0.5);
    // The selected tile's pinyin goes beside the tile; a peek's, a hint's and longer texts below.
    const int selected = game_->selectedSlot();
    panelBesideSlot_ = -1;
    if (game_->panelKind() == GameModel::PanelKind::RemovedPinyin) {
        characterPanel_->ShowRemovedPinyin(game_->panelText(), area);
    } else if (game_->panelIsPinyin() && selected >= 0 && game_->peekSlot() < 0 && !game_->panelText().isEmpty()) {
        const QRect tile = board_->slotRect(selected).translated(board_->mapTo(boardArea_, QPoint(0, 0)));
        characterPanel_->ShowBeside(game_->panelText(), area, tile, boardArea_->rect());
        panelBesideSlot_ = selected;
    } else {
        characterPanel_->Explain(game_->panelText(), area);
    }
}

// The strip starts beside the board's lower rows; a face wider than the design's would run it into
// the logo below, so then it ends just above the logo instead.
void MainWindow::ShowBestTime()
{
    bestTimeStrip_->Show(BestTimeShown(record_->bestTimeText()), panelColour_, layout_.bestTimeFontHeight);
    const int top = std::min(layout_.bestTimeStrip.top, logo_->y() - 4 - bestTimeStrip_->height());
    bestTimeStrip_->move(layout_.bestTimeStrip.left, std::max(0, top));
}

// The timers run while the model wants them; a running timer keeps its rhythm.
void MainWindow::SyncTimers()
{
    auto follow = [](QTimer& timer, bool wanted) {
        if (wanted && !timer.isActive())
            timer.start();
        else if (!wanted && timer.isActive())
            timer.stop();
    };
    follow(clockTimer_, game_->clockRunning());
    follow(blinkTimer_, game_->blinkRunning());
    follow(demoTimer_, game_->demoRunning());
    demoGuard_->Follow();
}

void MainWindow::Speak(int slot)
{
    const bool traditional = game_->settings().traditional();
    voice_->speech().Say(SlotPronunciation(traditional, traditional ? game_->SlotPinyin(slot) : QString(), game_->SlotHint(slot)));
}

}  // namespace quorvel
