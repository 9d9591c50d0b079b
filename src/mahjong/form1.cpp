#include "mahjong/form1.h"

#include "comm/model/container_layout.h"
#include "mahjong/image_control.h"
#include "mahjong/model/window_layout.h"
#include "comm/model/voice_index.h"
#include "comm/system_fonts.h"
#include "platform/game_voice.h"
#include "platform/system.h"

#include "about/about_box.h"
#include "achieve/protocol_window.h"
#include "mahjong/ex_hint.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>

namespace quorvel {

namespace {
const QString kCaption = QStringLiteral("      Mahjong");
const QString kChineseSuffix = QStringLiteral("      麻将      Quorvel  V1.0");
const QString kSuffix = QStringLiteral("      Hanzi Quorvel  V1.0");
const QString kAboutItem = QStringLiteral("ABOUT Quorvel:  Chinese Learning, Memory Skills Training");
const QString kChineseAboutItem =
    QStringLiteral("关于软件:    有滋有味有声有色有高度，版权所有 Quorvel 开发组");

ImageControl* NewImage(QWidget* parent, int w, int h, const QString& hint = {})
{
    auto* image = new ImageControl(parent);
    image->resize(w, h);
    image->setToolTip(hint);
    return image;
}
}  // namespace

TForm1::TForm1(StartOptions startOptions) : options(std::move(startOptions))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(kCaption);
    resize(964, 751);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    setMouseTracking(true);
    CreateDesignControls();
}

TForm1::~TForm1() = default;

// The controls of the window design; the layout places them.
void TForm1::CreateDesignControls()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette green = Panel1->palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    Panel1->setPalette(green);
    Panel1->setMouseTracking(true);
    Panel1->installEventFilter(this);

    Image8 = NewImage(Panel1, 964, 751);
    Image1 = NewImage(Panel1, 64, 64);
    Image1->setCursor(Qt::PointingHandCursor);
    Image2 = NewImage(Panel1, 48, 48, QStringLiteral("Settings + New game"));
    Image4 = NewImage(Panel1, 48, 48, QStringLiteral(" Record "));
    Image5 = NewImage(Panel1, 48, 48, QStringLiteral(" Withdraw "));
    Image6 = NewImage(Panel1, 48, 48, QStringLiteral(" Redo "));
    Image7 = NewImage(Panel1, 54, 100);
    Image7->hide();
    Image20 = NewImage(Panel1, 48, 48);
    Image20->hide();

    auto newLabel = [this](const QString& hint) {
        auto* label = new QLabel(Panel1);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setToolTip(hint);
        return label;
    };
    Label1 = newLabel({});
    Label2 = newLabel(QStringLiteral("HSK level  total chars : got"));
    Label2->setText(QStringLiteral("HSK 1"));
    Label3 = newLabel(QStringLiteral("plays / tiles left"));
    Label4 = newLabel({});
    Label5 = newLabel({});
    Label5->hide();
    Label6 = newLabel(QStringLiteral("Highst"));
    Label6->resize(31, 130);

    GroupBox1 = new QGroupBox(QStringLiteral("Settings"), Panel1);
    GroupBox1->hide();
    GroupBox1->resize(74, 300);
    GroupBox1->setAutoFillBackground(true);
    QPalette panel = GroupBox1->palette();
    panel.setColor(QPalette::Window, QColor(0, 128, 0));
    panel.setColor(QPalette::WindowText, QColor(0, 255, 0));
    GroupBox1->setPalette(panel);
    QFont groupFont(QStringLiteral("Tahoma"));
    groupFont.setPixelSize(15);
    groupFont.setBold(true);
    GroupBox1->setFont(groupFont);
    Image3 = NewImage(GroupBox1, 48, 48, QStringLiteral("New Game"));

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setInterval(200);
    Timer3 = new QTimer(this);
    Timer3->setInterval(500);

    contextMenu_ = new QMenu(this);
}

// Creates the setting boxes, the level buttons and the 144 tile pairs, slot 0 first, so that later
// slots are drawn over earlier ones.
void TForm1::CreateRunTimeControls()
{
    static const char* const captions[] = {"Pinyin", "Meaning", "Voice", "Font Kaiti", "SimHei", "SimCursive", "Traditional"};
    for (int i = 0; i < 7; ++i)
        SettingBoxes[i] = new QCheckBox(QString::fromLatin1(captions[i]), GroupBox1);
    for (int i = 0; i < 6; ++i) {
        LevelButtons[i] = new QRadioButton(QStringLiteral("HSK%1").arg(i + 1), GroupBox1);
        LevelButtons[i]->installEventFilter(this);
    }
    for (int k = 0; k < 144; ++k) {
        TileBody[k] = new ImageControl(Panel1);
        ImgZ[k] = new ImageControl(Panel1);
        ImgZ[k]->SetStretch(false);
    }
}

int TForm1::FormCreate()
{
    // 1. Every data file is named relative to the folder the game keeps its files in.
    QDir::setCurrent(options.folder);
    // 2.-3. The system.
    FrameSize = platform::Sys().FrameSize();
    ChineseLocale = platform::Sys().ChineseLocale();
    ChineseUi = ChineseLocale || SystemHasChineseFont(SystemFontFamilies());
    // 4. Caption.
    setWindowTitle(kCaption + (ChineseUi ? kChineseSuffix : kSuffix));
    // 5. The About item lives in the board's context menu (X11 has no system menu to extend).
    contextMenu_->addAction(ChineseLocale ? kChineseAboutItem : kAboutItem, this, &TForm1::ShowAboutBox);
    contextMenu_->addAction(QStringLiteral("Demo"), this, [this] { StartDemo(); });
    // 6. The taskbar is probed by every layout.
    // 7. The data container.
    try {
        data = LoadContainer(QDir(options.folder).filePath(QStringLiteral("data0.qvl")));
    } catch (const ContainerError& e) {
        platform::Sys().ShowMessage(QApplication::applicationName(), QString::fromStdString(e.what()),
                                    platform::MessageIcon::Error, platform::MessageButtons::Ok);
        return 1;
    }
    assets = ImageAssets(data.ImageBlock);
    voice = std::make_unique<platform::GameVoice>(data.VoiceIndex, data.VoiceClips);
    voice->speech().SetSlotPronunciation([this](std::int32_t slot) {
        return SlotPronunciation(SettingBoxes[6]->isChecked(), SlotPinyin[slot], ImgZ[slot]->property("hint").toString());
    });
    fonts = InstallFonts(data.FontBlocks, SystemFontFamilies(), [](const QString& caption, const QString& text) {
        platform::Sys().ShowMessage(caption, text, platform::MessageIcon::Question, platform::MessageButtons::Ok);
    });
    for (QByteArray& block : data.FontBlocks)
        block = QByteArray();  // installed fonts keep their own copy
    // 8. Counters.
    record_.Rounds = 0;
    CurrentLevel = 0;
    LevelCharOffset = 0;
    // 9. The front of the record file; a corrupt one asks the player first.
    if (!ReadRecordFront())
        return 1;
    // 10. Toolbar icons.
    toolbar = DesignToolbarPictures();
    LoadToolbarIcons(toolbar, platform::Sys().WorkArea().height(), assets);
    Image2->SetPicture(toolbar.settings);
    Image3->SetPicture(toolbar.newGame);
    Image5->SetPicture(toolbar.withdraw);
    Image6->SetPicture(toolbar.redo);
    Image20->SetPicture(toolbar.gridView);
    Image7->SetPicture(toolbar.reward);
    Image1->SetPicture(QPixmap(QStringLiteral(":/images/logo.png")));
    Image4->SetPicture(QPixmap(QStringLiteral(":/images/record_button.png")));
    // 11. Run-time controls.
    CreateRunTimeControls();
    // 12. Settings from the record, or the defaults.
    ReadRecordSettings();
    // 14. One generator for the whole run, seeded once.
    random = std::make_unique<SeededRandom>(options.seed ? *options.seed : ClockSeed());
    // 15. Level selection with the window as sender.
    GroupBox1MouseDown(this);
    // 16. Layout, which deals the first game.
    InitFenster(this);
    // 17. Orientation indicator.
    Image1->Tag = WorkHeight / std::max(1, WorkWidth);
    // 18. Hint window class.
    InstallExHint(ChineseUi, fonts.faces.HintFace, fonts.faces.KaitiFace);
    BindHandlers();
    laidOut_ = true;
    return 0;
}

void TForm1::ApplySettings(bool fromRecord)
{
    if (!fromRecord) {
        const RecordState defaults;
        record_.Settings = defaults.Settings;
        record_.LevelChecked = defaults.LevelChecked;
    }
    for (int i = 0; i < 7; ++i)
        SettingBoxes[i]->setChecked(record_.Settings[i]);
    for (int i = 0; i < 6; ++i)
        if (record_.LevelChecked[i])
            LevelButtons[i]->setChecked(true);
}

void TForm1::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    // 1. Write the record file.
    WriteRecord();
    if (voice)
        voice->speech().SpeechAbort = 1;
    // 2.-4. The run-time images go with their parent.
    // 5. Remove the private fonts.
    ReleaseFonts(fonts.handles);
    // 6. The image block.
    data.ImageBlock.clear();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TForm1::ShowAboutBox() { TAboutBox::ShowFor(*this); }

// Connects the controls to their handlers once the start-up has built and laid out everything.
void TForm1::BindHandlers()
{
    for (int k = 0; k < 144; ++k) {
        connect(ImgZ[k], &ImageControl::MouseEntered, this, [this, k] { ImgZMouseEnter(k); });
        connect(ImgZ[k], &ImageControl::MouseLeft, this, [this, k] { ImgZMouseLeave(k); });
        connect(ImgZ[k], &ImageControl::Clicked, this, [this, k] { ImgZClick(k); });
        if (k >= 87 && k <= 142)
            connect(ImgZ[k], &ImageControl::MousePressed, this,
                    [this, k](Qt::MouseButton button, QPoint) { ImgZMouseDown(k, button); });
    }
    for (int i = 3; i <= 6; ++i)
        connect(SettingBoxes[i], &QCheckBox::clicked, this, [this, i] { CheckBoxClick(SettingBoxes[i]); });
    connect(Image1, &ImageControl::Clicked, this, &TForm1::Image1Click);
    connect(Image2, &ImageControl::Clicked, this, &TForm1::Image2Click);
    connect(Image3, &ImageControl::Clicked, this, [this] { Dice(Image3); });
    connect(Image4, &ImageControl::Clicked, this, &TForm1::Image4Click);
    connect(Image5, &ImageControl::Clicked, this, &TForm1::Image5Click);
    connect(Image6, &ImageControl::Clicked, this, &TForm1::Image6Click);
    connect(Image5, &ImageControl::MouseEntered, this, &TForm1::Image5MouseEnter);
    connect(Image6, &ImageControl::MouseEntered, this, &TForm1::Image6MouseEnter);
    connect(Image8, &ImageControl::MouseEntered, this, &TForm1::Image8MouseEnter);
    connect(Image20, &ImageControl::Clicked, this, &TForm1::Image20Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    Timer2->start();

    // Keyboard players: the toolbar's actions have the usual shortcuts.
    auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    shortcut(QKeySequence::Undo, [this] { if (!Form2) Image5Click(); });
    shortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")), [this] { Image6Click(); });
    shortcut(QKeySequence(QStringLiteral("Ctrl+Y")), [this] { Image6Click(); });
    shortcut(QKeySequence::New, [this] { Dice(Image3); });
}

void TForm1::CloseSettingsPanel()
{
    if (GroupBox1->isVisible()) {
        GroupBox1->hide();
        Image2->show();
    }
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        ShowAboutBox();
    else if (event->key() == Qt::Key_F5 && !event->isAutoRepeat())
        StartDemo();  // while it runs, its own filter takes every key first
    CloseSettingsPanel();
    QWidget::keyPressEvent(event);
}

void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    if (AboutBox && AboutBox->isVisible())
        AboutBox->hide();
    QWidget::mouseMoveEvent(event);
}

// Maximise and restore come from the window manager as state changes; they re-lay the board out
// and redraw the current game at the new size.
void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !laidOut_)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMaximised = change->oldState() & Qt::WindowMaximized;
    const bool maximised = windowState() & Qt::WindowMaximized;
    if (maximised && !wasMaximised)
        SizeCommand(kMaximiseCommand);
    else if (!maximised && wasMaximised)
        SizeCommand(kRestoreCommand);
    else
        CloseSettingsPanel();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    CloseSettingsPanel();
}

// Every paint puts the window back to the size and place of the last layout, whatever moved it
// meanwhile. The board panel covers the whole window, so its paints are the window's; the window is
// moved right after the paint, not from inside it.
void TForm1::QueueFormPaint()
{
    if (!laidOut_ || placePending_)
        return;
    placePending_ = true;
    QTimer::singleShot(0, this, [this] {
        placePending_ = false;
        FormPaint();
    });
}

void TForm1::SizeCommand(std::int32_t command)
{
    LastSizeCommand = command;
    InitFenster(this);
    CloseSettingsPanel();
}

void TForm1::ShowBoardContextMenu(const QPoint& global) { contextMenu_->popup(global); }

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (QRadioButton* button : LevelButtons)
            if (watched == button) {
                GroupBox1MouseDown(button);
                return true;
            }
    }
    if (watched == Panel1 && event->type() == QEvent::Paint)
        QueueFormPaint();
    if (watched == Panel1 && event->type() == QEvent::MouseMove && AboutBox && AboutBox->isVisible())
        AboutBox->hide();
    if (watched == Panel1 && event->type() == QEvent::ContextMenu) {
        ShowBoardContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvel
