#pragma once
// The main window: the board, the toolbar, the settings panel and everything that runs on it.
// Its handlers are spread over form1_*.cpp files, one concern each.
#include "comm/model/container.h"
#include "mahjong/model/record_state.h"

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
    ImageControl* Image7 = nullptr;   // reward picture (hidden); Tag: fulfilments counter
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

    // Tags the game keeps state in.
    int RoundsCounter() const { return record_.Rounds; }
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
    void ShowBoardContextMenu(const QPoint& global);

    bool closed_ = false;
    bool laidOut_ = false;
    QMenu* contextMenu_ = nullptr;
};

// Window-size commands as the layout knows them.
inline constexpr std::int32_t kMaximizeCommand = 0xF030;
inline constexpr std::int32_t kRestoreCommand = 0xF120;

}  // namespace quorvel
