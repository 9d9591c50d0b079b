#pragma once
// The main window: the board, the toolbar, the labels around the board and the settings panel.
// It shows the game model and forwards the player's input to it; the game itself lives in the model.
#include "core/board/deal_random.h"
#include "core/game/game_model.h"
#include "core/game/game_options.h"
#include "core/learn/review_schedule.h"
#include "core/record/learning_record.h"
#include "core/record/record_location.h"
#include "media/container.h"
#include "media/font_installer.h"
#include "media/image_assets.h"
#include "ui/about/about_box.h"
#include "ui/common/outlined_label.h"
#include "ui/common/protocol_view.h"
#include "ui/window/window_placer.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QAction;

namespace quorvel {

class BestTimeStrip;
class BoardWidget;
class CharacterPanel;
class DemoInputGuard;
class EndPanel;
class PinyinTips;
namespace platform {
class GameVoice;
class RecordLock;
}
class PictureButton;
class PlayControls;
class SettingsPanel;

// What the command line asks of a start.
struct StartOptions {
    QString folder;               // where data0.qvl and Record.qvl are looked for (the program's folder)
    std::optional<quint32> seed;  // replaces the clock seed
    bool writeRecord = true;      // false for a screenshot run: every file stays as it was
    LocalClock clock = SystemLocalNow;
    std::optional<RecordPlace> recordPlace;  // where the record lives; unset: beside the container
    // A load of data0.qvl that the program started before the window existed, so that it inflates
    // while the application connects to the display; without one, Start starts it.
    std::shared_ptr<ContainerLoad> container;
    // How the protocol window is made. Unset, as in the program: by its module, which is opened when
    // the player first asks for the record.
    ProtocolWindowMaker makeProtocolWindow = nullptr;
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(StartOptions options);
    ~MainWindow() override;

    // The question before a game in progress is thrown away: whether to go ahead, and whether
    // the player asked not to be asked again. Tests answer it themselves.
    struct DiscardAnswer {
        bool discard = false;
        bool stopAsking = false;
    };
    using DiscardQuestion = std::function<DiscardAnswer()>;
    void SetDiscardQuestion(DiscardQuestion question) { discardQuestion_ = std::move(question); }

    // The start-up: container, fonts, record, pictures, settings, layout and the first deal.
    // Returns 0 when the game is ready, otherwise the exit status (a message has been shown and
    // nothing was written).
    int Start();
    // Writes the record and lets the fonts go; runs once, from closing or from the owner.
    void Shutdown();
    // Takes the rest of the container once it is in: the remaining fonts, and the verdict on the
    // whole stream. Runs by itself when the load ends; a screenshot calls it first. Returns 0, or
    // the exit status after a damaged container was reported (the game then ends).
    int FinishLoading();
    // Waits for the whole container to be checked; 0, or the exit status after its damage was
    // reported (nothing is written then). The program's entry calls it before showing the window.
    int CheckContainer();

    GameModel& game() { return *game_; }
    LearningRecord& record() { return *record_; }
    BoardWidget& board() { return *board_; }
    SettingsPanel& settingsPanel() { return *settingsPanel_; }
    const ContainerData& content() const { return content_; }
    const FontInstallation& fonts() const { return fonts_; }
    ProtocolView* protocolWindow() const { return protocolWindow_; }
    AboutBox* aboutBox() const { return aboutBox_; }
    const WindowPlacer& placer() const { return placer_; }
    const WindowLayout& layout() const { return layout_; }

    // The controls, named for what they show.
    OutlinedLabel* clockLabel() const { return clockLabel_; }
    OutlinedLabel* levelLabel() const { return levelLabel_; }
    OutlinedLabel* roundsLabel() const { return roundsLabel_; }
    CharacterPanel* characterPanel() const { return characterPanel_; }
    BestTimeStrip* bestTimeStrip() const { return bestTimeStrip_; }
    PictureButton* logo() const { return logo_; }
    PictureButton* settingsButton() const { return settingsButton_; }
    PictureButton* recordButton() const { return recordButton_; }
    PictureButton* withdrawButton() const { return withdrawButton_; }
    PictureButton* redoButton() const { return redoButton_; }
    QMenu* boardMenu() const { return boardMenu_; }
    EndPanel* endPanel() const { return endPanel_; }
    PinyinTips* pinyinTips() const { return pinyinTips_; }
    PlayControls* playControls() const { return playControls_; }

    QAction* newGameAction() const { return newGameAction_; }
    QAction* withdrawAction() const { return withdrawAction_; }
    QAction* redoAction() const { return redoAction_; }
    QAction* demoAction() const { return demoAction_; }
    QAction* aboutAction() const { return aboutAction_; }
    QAction* askBeforeDiscardAction() const { return askBeforeDiscardAction_; }
    QAction* fullScreenAction() const { return fullScreenAction_; }

    QTimer& clockTimer() { return clockTimer_; }
    QTimer& blinkTimer() { return blinkTimer_; }
    QTimer& demoTimer() { return demoTimer_; }

    // The toolbar and the board menu.
    void OpenSettingsPanel();
    void CloseSettingsPanel();
    void ShowAboutBox();
    void OpenProtocolWindow();
    // The help page that comes with the game, in the desktop's browser; its place beside the
    // data container.
    void OpenHelpPage();
    QUrl HelpPageUrl() const;
    // The screen turned between landscape and portrait: lay out again and redraw the game.
    void CheckOrientation();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateActions();
    void ConnectGame();
    bool OpenRecord();  // false: the player chose to end the program
    void LoadToolbar(bool fromDesign);
    // Lays the window and the board out for the screen; `redrawOnly` keeps the current game.
    void LayOut(bool byOrientationWatch);
    void ApplyFaceFont();
    // The player or the window manager sized the window: the board is laid out for its client
    // area and the current game drawn again.
    void LayOutForClient();
    void ApplyLayout();
    void ShowCounters();
    void ShowClock();
    void ShowCharacterPanel();
    void ShowLabelColours();
    std::vector<std::uint32_t> ColoursBehindLabels() const;
    void ShowBestTime();
    void LeaveOverlays();
    void HideAboutBox();
    void SyncTimers();
    void Speak(int slot);
    void ProtocolClosed();
    void SaveRecord();
    bool InstallStartFonts(FaceStyle face);
    void InstallChosenFace(FaceStyle face);
    QString ContainerFile() const;
    void PlaceSettingsPanel();
    void PlaceRoundsLabel();
    void FitFrame();
    void RefitTexts();
    // The record's place, its lock, a takeover and a record that cannot be written (record glue).
    bool LockRecord(const QString& path);
    void OfferTakeOver(const RecordPlace& place);
    void CheckRecordWritable(const RecordPlace& place);
    void SaveRecordQuietly(bool evenUnchanged);
    // Says why on standard error, saves and quits: a signal, the window destroyed from outside.
    void EndWithoutClosing(const QString& reason);

public:
    // Saves when the record changed since its last save (after every removed pair); a failure is
    // said once in a run.
    void KeepProgress();
    // A quit signal, the session's end or the application's quit: saves what changed, asking
    // nothing (a failure goes to standard error); the closing then asks nothing either.
    void SaveBeforeQuit();
    // Makes SIGTERM, SIGHUP and SIGINT, the session manager's request and the application's quit
    // save the record (the game's entry calls it once the window has started).
    void SaveOnQuitRequests();
    // The process's exit no longer saves (the entry's ordinary end, and the window going).
    void DisarmLastSave();

private:
    // False when a game in progress should stay: the player said so to the question.
    bool MayDiscardGame();
    DiscardAnswer AskBeforeDiscard();
    void SetAskBeforeDiscard(bool ask);
    QString OptionsFilePath() const;
    void SaveGameOptions();
    void ShowBoardEnd();
    // Tone colours, pairs and review: the settings beside the record, and the review file.
    void ConnectLearning();
    void ApplyLearningOptions();
    void NoteReviewChanged();
    // Writes the review file when it changed since its last save; empty, or why it failed.
    QString SaveReview();
    // main_window_keys.cpp: the keyboard's way through the window, and the pause of a game
    // left alone (the window minimised or hidden)
    void ConnectPlayControls();
    void PauseWhileAway();
    void NameControls();

    StartOptions options_;
    bool started_ = false;
    bool shutDown_ = false;
    bool chineseLocale_ = false;
    bool chineseUi_ = false;

    ContainerData content_;                // the front at start, everything once loaded
    std::shared_ptr<ContainerLoad> loading_;  // until FinishLoading took it
    std::unique_ptr<FontInstaller> fontInstaller_;
    CharacterLists lists_;
    ImageAssets assets_;
    ToolbarPictures toolbar_;
    FontInstallation fonts_;
    std::unique_ptr<platform::GameVoice> voice_;
    std::unique_ptr<LearningRecord> record_;
    std::unique_ptr<RandomGenerator> random_;
    std::unique_ptr<GameModel> game_;

    WindowPlacer placer_;
    WindowLayout layout_;

    QWidget* boardArea_ = nullptr;  // the green area under everything
    BoardWidget* board_ = nullptr;
    PictureButton* logo_ = nullptr;
    PictureButton* settingsButton_ = nullptr;
    PictureButton* recordButton_ = nullptr;
    PictureButton* withdrawButton_ = nullptr;
    PictureButton* redoButton_ = nullptr;
    OutlinedLabel* clockLabel_ = nullptr;
    OutlinedLabel* levelLabel_ = nullptr;
    OutlinedLabel* roundsLabel_ = nullptr;
    CharacterPanel* characterPanel_ = nullptr;
    int panelBesideSlot_ = -1;  // the selected tile the panel's pinyin stands beside, -1 below the board
    BestTimeStrip* bestTimeStrip_ = nullptr;
    SettingsPanel* settingsPanel_ = nullptr;
    QMenu* boardMenu_ = nullptr;

    QAction* newGameAction_ = nullptr;
    QAction* withdrawAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* demoAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* askBeforeDiscardAction_ = nullptr;
    QAction* fullScreenAction_ = nullptr;
    EndPanel* endPanel_ = nullptr;
    PinyinTips* pinyinTips_ = nullptr;
    PlayControls* playControls_ = nullptr;
    GameOptions gameOptions_;
    bool optionsFileKept_ = false;  // the options file could not be read: it is left as it is
    ReviewSchedule review_;
    bool reviewUnsaved_ = false;
    bool reviewFileKept_ = false;  // a damaged review file that could not be moved aside stays untouched
    DiscardQuestion discardQuestion_;
    std::shared_ptr<platform::RecordLock> recordLock_;  // shared: its deleter is made where it is known
    bool saveFailureSaid_ = false;
    bool quitting_ = false;
    bool endsApplication_ = false;  // closing this window ends the game (set by SaveOnQuitRequests)
    bool closedByPlayer_ = false;
    bool sessionEnding_ = false;
    bool lastSaveArmed_ = false;

    QTimer clockTimer_;
    QTimer blinkTimer_;
    QTimer demoTimer_;
    DemoInputGuard* demoGuard_ = nullptr;

    QColor panelColour_;  // the character panel's colour for this background
    QPointer<AboutBox> aboutBox_;
    QPointer<ProtocolView> protocolWindow_;
};

}  // namespace quorvel
