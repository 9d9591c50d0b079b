#pragma once
// The main window: the board, the toolbar, the settings panel and everything that runs on it.
// Its handlers are spread over form1_*.cpp files, one concern each.
#include "comm/font_installer.h"
#include "comm/image_assets.h"
#include "comm/model/container.h"
#include "achieve/protocol_host.h"
#include "mahjong/model/deal_random.h"
#include "mahjong/model/day_stats.h"
#include "mahjong/model/idle_hint.h"
#include "mahjong/model/record_state.h"
#include "mahjong/model/record_store.h"
#include "mahjong/model/slot_model.h"

#include <QDateTime>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QMenu;

namespace quorvel {

namespace platform {
class GameVoice;
}
class DemoPlayer;
class ImageControl;
class TAboutBox;
class TForm2;

// What the command line asks of a start.
struct StartOptions {
    QString folder;                  // where data0.qvl and Record.qvl are looked for (the program's folder)
    std::optional<quint32> seed;     // replaces the clock seed
    bool writeRecord = true;         // false for a screenshot run: every file stays as it was
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(StartOptions options);
    ~TForm1() override;

    // The start-up sequence. Returns 0 when the game is ready, otherwise the exit status (a message
    // has been shown; nothing was written).
    int FormCreate();

    // ---- controls (created by the constructor as the window design has them) ----
    QWidget* Panel1 = nullptr;
    ImageControl* Image1 = nullptr;   // logo; Tag: orientation indicator
    ImageControl* Image2 = nullptr;   // settings + new game
    ImageControl* Image3 = nullptr;   // new game, inside GroupBox1
    ImageControl* Image4 = nullptr;   // " Record "
    ImageControl* Image5 = nullptr;   // withdraw
    ImageControl* Image6 = nullptr;   // redo
    ImageControl* Image7 = nullptr;   // reward picture (hidden); the fulfilments counter is record_.Fulfilments
    ImageControl* Image8 = nullptr;   // board background; Tag: background number
    ImageControl* Image20 = nullptr;  // grid view button for the protocol window
    QLabel* Label1 = nullptr;         // clock
    QLabel* Label2 = nullptr;         // level line
    QLabel* Label3 = nullptr;         // rounds / tiles left
    QLabel* Label4 = nullptr;         // character panel
    QLabel* Label5 = nullptr;         // congratulation
    QLabel* Label6 = nullptr;         // vertical best time; toolTip holds BestTimeText
    QGroupBox* GroupBox1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    std::array<QCheckBox*, 7> SettingBoxes{};
    std::array<QRadioButton*, 6> LevelButtons{};
    std::array<ImageControl*, 144> TileBody{};
    std::array<ImageControl*, 144> ImgZ{};
    std::array<ImageControl*, 30> RewardImages{};

    // State the window design kept in controls' tags. The rounds and fulfilments counters live in
    // record_ (Rounds, Fulfilments); the background number in Image8->Tag.
    QColor Label4Colour;  // the character panel's colour for this background
    int Label1Tag = 0;  // peek busy
    int Label6Tag = 0;  // redraw count of the vertical best time
    int Timer1Tag = 0;  // game started
    int Timer3Tag = 0;  // blink phase

    // ---- process-wide state ----
    StartOptions options;
    std::int32_t FrameSize = 0;
    bool ChineseLocale = false;
    bool ChineseUi = false;
    std::int32_t LastSizeCommand = 0;
    std::int32_t SavedWidth = 0;
    std::int32_t SavedHeight = 0;
    std::int32_t WorkWidth = 0;
    std::int32_t WorkHeight = 0;
    std::int32_t CurrentLevel = 0;
    std::int32_t LevelCharOffset = 0;
    ContainerData data;
    RecordState record_;
    QPointer<TAboutBox> AboutBox;
    QPointer<TForm2> Form2;
    std::unique_ptr<RandomGenerator> random;   // seeded once at start-up

    // ---- geometry of the last layout ----
    std::int32_t TileWidth = 0;
    std::int32_t TileHeight = 0;
    std::int32_t LayerStepX = 0;
    std::int32_t LayerStepY = 0;

    // ---- pictures and faces, set once at start-up ----
    ImageAssets assets;
    ToolbarPictures toolbar;
    FontInstallation fonts;          // KaitiFace, SimHeiFace, ... in fonts.faces
    QFont faceFont;                  // the tile face font of the last deal or redraw
    QPoint faceOrigin;               // where a face's character starts within its tile

    // ---- the game on the board ----
    BoardState board;                               // SlotChar, colour groups, gone slots, found pair
    std::array<QString, 144> SlotPinyin;            // filled only while "Traditional" is checked
    std::array<std::int32_t, 144> SlotCharNumber{}; // 1-based character number of each slot
    std::int32_t SelectedSlot = -1;
    QVector<std::int32_t> MoveHistory;              // removed slots, two per pair
    QVector<std::int32_t> RedoList;                 // withdrawn pairs
    QDateTime GameStartTime;
    std::int32_t IdleSeconds = 0;
    std::unique_ptr<platform::GameVoice> voice;     // null until the container is loaded
    std::unique_ptr<RecordStore> recordStore;       // the record file of this run
    RecordStore::FrontStatus recordStatus = RecordStore::FrontStatus::NoFile;
    IdleHint idleHint;                              // the idle counter and the blink phase
    LocalClock clock = SystemLocalNow;              // tests set the time
    QPoint SavedMainPosition;                       // where the main window was when the protocol opened

    // ---- handlers (one group per file) ----
    // form1.cpp: start-up, closing, keys, mouse, size commands
    void FormClose();
    void ShowAboutBox();
    void SizeCommand(std::int32_t command);
    void CloseSettingsPanel();

    // form1_layout.cpp
    void InitFenster(QObject* sender);
    void FormPaint();
    // form1_dice.cpp
    void Dice(QObject* sender);
    void DrawFace(int slot);
    void LoadTileBody(ImageControl* image, TileBodyKind kind);
    void PaintBoardBackground();
    // form1_play.cpp
    void ImgZMouseEnter(int slot);
    void ImgZMouseLeave(int slot);
    void ImgZClick(int slot);
    void EndIdleHint();
    void ImgZMouseDown(int slot, Qt::MouseButton button);
    void RemovePair(int a, int b, bool collect);
    void SpeakSlot(int slot);
    QString RoundsText() const;
    QString LevelLineText() const;
    static void SetLabelText(QLabel* label, const QString& text);
    // form1_settings.cpp
    void Image2Click();
    void CheckBoxClick(QCheckBox* sender);
    void GroupBox1MouseDown(QObject* sender);
    // form1_hints.cpp
    void DispHint();
    void Image8MouseEnter();
    int HintAreaTop() const;      // the panel lies between these two, below the board or the grid
    int HintAreaBottom() const;
    // form1_undo.cpp
    void Image5Click();
    void Image6Click();
    void Image5MouseEnter();
    void Image6MouseEnter();
    void DeselectTile();
    void GoHome();
    // form1_record.cpp
    bool ReadRecordFront();       // false: the player chose to end the program
    void ReadRecordSettings();
    void WriteRecord();
    void UpdateDayStats();
    // form1_timers.cpp
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Bonbons();
    void Image4Click();
    void Image20Click();
    void Image1Click();
    // form1_protocol.cpp
    ProtocolHost MakeProtocolHost();

    // ---- the demonstration (form1_demo.cpp, demo_player.cpp) ----
    DemoPlayer* Demo = nullptr;       // created by the first start; a child of the window
    bool StartDemo();                 // F5 and the board menu's "Demo"; false when it did not start
    void StopDemo();                  // leaves the board as it stands
    bool DemoRunning() const;
    bool DemoPlayedThisDeal() const;  // it removed pairs of the deal now on the board

signals:
    void AboutRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateDesignControls();
    void CreateRunTimeControls();
    void ApplySettings(bool fromRecord);
    void BindHandlers();
    void ShowBoardContextMenu(const QPoint& global);
    void QueueFormPaint();

    bool closed_ = false;
    bool placePending_ = false;  // a FormPaint is queued behind the current paint
    bool laidOut_ = false;
    QMenu* contextMenu_ = nullptr;
};

}  // namespace quorvel
