// Start-up and closing of the main window.
#include "ui/window/main_window.h"

#include "media/game_voice.h"
#include "media/png_picture.h"
#include "media/system_fonts.h"
#include "platform/game_end.h"
#include "platform/system.h"
#include "ui/board/board_widget.h"
#include "ui/common/picture_button.h"
#include "ui/window/after_first_expose.h"
#include "ui/window/character_panel.h"
#include "ui/window/demo_input_guard.h"
#include "ui/window/game_tooltips.h"
#include "ui/window/settings_panel.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QPointer>

namespace quorvel {

namespace {
const QString kCaption = QStringLiteral("      Mahjong");
const QString kChineseSuffix = QStringLiteral("      麻将      Quorvel  V1.0");
const QString kSuffix = QStringLiteral("      Hanzi Quorvel  V1.0");
const QString kAboutItem = QStringLiteral("About Quorvel: learning Chinese characters");
const QString kChineseAboutItem = QStringLiteral("关于软件:    有滋有味有声有色有高度，版权所有 Quorvel 开发组");

// The loader's message already names the file and what is wrong with it.
void ShowContainerError(const ContainerError& error, QWidget* parent = nullptr)
{
    platform::Sys().ShowMessage(QApplication::applicationName(), QString::fromStdString(error.what()),
                                platform::MessageIcon::Error, platform::MessageButtons::Ok, parent);
}
}  // namespace

int MainWindow::Start()
{
    // Every data file is named relative to the folder the game keeps its files in.
    QDir::setCurrent(options_.folder);
    chineseLocale_ = platform::Sys().ChineseLocale();
    chineseUi_ = chineseLocale_ || SystemHasChineseFont(SystemFontFamilies());
    setWindowTitle(kCaption + (chineseUi_ ? kChineseSuffix : kSuffix));
    // The About item lives in the board's menu (X11 has no system menu to extend).
    aboutAction_->setText(chineseLocale_ ? kChineseAboutItem : kAboutItem);
    boardMenu_->addAction(aboutAction_);
    boardMenu_->addAction(demoAction_);

    // The front of the container (pictures and lists) is all the window needs to be built; the
    // fonts lie last in the stream and inflate on the loading thread meanwhile.
    try {
        loading_ = std::move(options_.container);
        if (!loading_)
            loading_ = std::make_shared<ContainerLoad>(ContainerFile());
        const ContainerData& front = loading_->WaitFor(ContainerPart::Front);
        content_.ImageBlock = front.ImageBlock;
        content_.LevelChars = front.LevelChars;
        content_.CharMeanings = front.CharMeanings;
        content_.CharPinyin = front.CharPinyin;
        content_.VoiceIndex = front.VoiceIndex;
    } catch (const ContainerError& e) {
        ShowContainerError(e);
        return 1;
    }
    lists_ = CharacterLists{content_.LevelChars, content_.CharMeanings, content_.CharPinyin};
    assets_ = ImageAssets(content_.ImageBlock);
    fontInstaller_ = std::make_unique<FontInstaller>(SystemFontFamilies());

    if (!OpenRecord())
        return 1;

    // The game, the board and the toolbar need no font: they are built while the loading thread
    // is still inflating the fonts.
    LoadToolbar(true);
    random_ = std::make_unique<SeededRandom>(options_.seed ? *options_.seed : ClockSeed());
    game_ = std::make_unique<GameModel>(lists_, *record_, *random_, options_.clock);
    board_ = new BoardWidget(*game_, assets_, boardArea_);
    board_->lower();
    board_->installEventFilter(this);
    demoGuard_ = new DemoInputGuard(*game_, this);
    ConnectGame();
    ConnectPlayControls();
    board_->setFocus(Qt::OtherFocusReason);  // the keys play from the start, whatever Tab reaches first
    if (!InstallStartFonts(record_->settings().face))
        return 1;

    Settings settings = record_->settings();
    game_->SetSettings(settings);
    settingsPanel_->Show(settings);
    LayOut(false);
    InstallGameTooltips(chineseUi_, fonts_.faces.HintFace, fonts_.faces.KaitiFace);
    // The screen turning between landscape and portrait lays the board out again; the screen says
    // so itself, nothing polls it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, &MainWindow::CheckOrientation);
    started_ = true;
    // The rest of the container comes in on the loading thread. Installing its fonts takes a while,
    // so it waits until the first board is on screen as well.
    struct Gate {
        bool loaded = false;
        bool onScreen = false;
    };
    const auto gate = std::make_shared<Gate>();
    const auto finishWhenBoth = [window = QPointer<MainWindow>(this), gate] {
        if (window && gate->loaded && gate->onScreen)
            window->FinishLoading();
    };
    CallAfterFirstExpose(this, [this, gate, finishWhenBoth] {
        FitFrame();
        gate->onScreen = true;
        finishWhenBoth();
    });
    loading_->WhenFinished([gate, finishWhenBoth] {
        QMetaObject::invokeMethod(
            qApp,
            [gate, finishWhenBoth] {
                gate->loaded = true;
                finishWhenBoth();
            },
            Qt::QueuedConnection);
    });
    return 0;
}

// Damage that only the end of the stream shows (a file cut short by a byte) is found before the
// window is shown, not over a board the player already sees. The fonts are still installed later.
int MainWindow::CheckContainer()
{
    if (!loading_)
        return 0;
    try {
        loading_->WaitFor(ContainerPart::Checked);
    } catch (const ContainerError& e) {
        if (record_)
            record_->WriteNothing();
        ShowContainerError(e);
        return 1;
    }
    return 0;
}

// The voice and the fonts the first board shows: Kaiti, which the character panel speaks in, and
// the face in use. Every font lies behind the clips, so waiting for one brings the voice too.
bool MainWindow::InstallStartFonts(FaceStyle face)
{
    const int faceBlock = static_cast<int>(face);
    try {
        const ContainerData& data = loading_->WaitFor(ContainerPart(int(ContainerPart::FontKaiti) + faceBlock));
        content_.VoiceClips = data.VoiceClips;
        fontInstaller_->Install(0, data.FontBlocks[0]);
    } catch (const ContainerError& e) {
        record_->WriteNothing();
        ShowContainerError(e);
        return false;
    }
    // The loader keeps the face the record asked for before the start; a record that changed in
    // between has its face read from the container, as a face picked later is.
    InstallChosenFace(face);
    voice_ = std::make_unique<platform::GameVoice>(content_.VoiceIndex, content_.VoiceClips);
    fonts_ = fontInstaller_->installation();
    characterPanel_->SetFaces(chineseUi_, fonts_.faces.HintFace, fonts_.faces.KaitiFace);
    return true;
}

// The other faces are installed when the player first picks one (InstallChosenFace): three fonts
// nobody looks at would hold about 3.4 MB. A font the container lacks is reported now, as before.
int MainWindow::FinishLoading()
{
    if (!loading_)
        return 0;
    const std::shared_ptr<ContainerLoad> loading = std::move(loading_);
    try {
        ContainerData all = loading->Take();
        for (int k = 0; k < kFontBlockCount; ++k)
            if (!all.FontFound[std::size_t(k)])
                fontInstaller_->Install(k, QByteArray());
        for (QByteArray& block : all.FontBlocks)
            block = QByteArray();  // installed fonts keep their own copy
        content_ = std::move(all);
    } catch (const ContainerError& e) {
        // Damage behind the front: nothing of this run may be written, and the game ends.
        if (record_)
            record_->WriteNothing();
        ShowContainerError(e, this);
        if (isVisible()) {
            platform::SayWhyTheGameEnds(QStringLiteral("its data container is damaged"));
            QCoreApplication::exit(1);
        }
        return 1;
    }
    fonts_ = fontInstaller_->installation();
    if (game_) {
        // Widgets hear of the new fonts through posted events; their measures must be fresh first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
        RefitTexts();
    }
    fontInstaller_->ReportFailure([](const QString& caption, const QString& text) {
        platform::Sys().ShowMessage(caption, text, platform::MessageIcon::Question, platform::MessageButtons::Ok);
    });
    return 0;
}

// A face the start did not install is read from the container when it is first chosen. While the
// start's load still runs, its verdict is left to FinishLoading. A container that is gone or
// damaged by now is said once; the face then draws as a failed installation does.
void MainWindow::InstallChosenFace(FaceStyle face)
{
    const int k = static_cast<int>(face);
    if (!fontInstaller_ || !fontInstaller_->Awaits(k))
        return;
    QByteArray block;
    try {
        if (loading_) {
            const ContainerData& data = loading_->WaitFor(ContainerPart(int(ContainerPart::FontKaiti) + k));
            if (!data.FontFound[std::size_t(k)])
                return;  // FinishLoading reports the missing font
            block = data.FontBlocks[std::size_t(k)];
        }
        if (block.isEmpty())
            block = LoadFontBlock(ContainerFile(), k);
    } catch (const ContainerError& e) {
        if (loading_)
            return;
        ShowContainerError(e, this);
    }
    fontInstaller_->Install(k, block);
    fonts_ = fontInstaller_->installation();
}

QString MainWindow::ContainerFile() const { return QDir(options_.folder).filePath(QStringLiteral("data0.qvl")); }

// The design's pictures first; then the set that fits the work height, which a turn of the screen
// loads again over whatever the toolbar shows.
void MainWindow::LoadToolbar(bool fromDesign)
{
    if (fromDesign)
        toolbar_ = DesignToolbarPictures();
    LoadToolbarIcons(toolbar_, platform::Sys().WorkArea().height(), assets_);
    settingsButton_->SetPicture(toolbar_.settings);
    settingsPanel_->SetNewGamePicture(toolbar_.newGame);
    withdrawButton_->SetPicture(toolbar_.withdraw);
    redoButton_->SetPicture(toolbar_.redo);
    logo_->SetPicture(PngPixmap(QStringLiteral(":/images/logo.png")));
    recordButton_->SetPicture(PngPixmap(QStringLiteral(":/images/record_button.png")));
}

void MainWindow::Shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    SaveRecord();
    if (game_)
        game_->StopDemo();
    if (voice_)
        voice_->speech().Cut();
    loading_.reset();  // stops an unfinished load
    if (fontInstaller_)
        fonts_ = fontInstaller_->installation();
    ReleaseFonts(fonts_.handles);
    content_.ImageBlock.clear();
}

}  // namespace quorvel
