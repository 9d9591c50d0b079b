// The windows the main window opens: the protocol window in its place, and the About box.
#include "ui/window/main_window.h"

#include "media/game_voice.h"
#include "core/protocol/grid_rows.h"
#include "platform/system.h"
#include "ui/about/about_box.h"
#include "ui/common/picture_button.h"
#include "ui/window/protocol_module.h"
#include "ui/window/settings_panel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace quorvel {

// A new deal or a level change over a game in progress asks first, unless the player switched
// the question off.
bool MainWindow::MayDiscardGame()
{
    if (!game_->MustAskBeforeDiscard())
        return true;
    const DiscardAnswer answer = discardQuestion_ ? discardQuestion_() : AskBeforeDiscard();
    if (answer.discard && answer.stopAsking)
        SetAskBeforeDiscard(false);
    return answer.discard;
}

MainWindow::DiscardAnswer MainWindow::AskBeforeDiscard()
{
    QMessageBox box(QMessageBox::Question, windowTitle().trimmed(), QStringLiteral("Throw away the game in progress?"),
                    QMessageBox::NoButton, this);
    box.setInformativeText(QStringLiteral("The characters you collected stay collected; the board and its time go."));
    QPushButton* discard = box.addButton(QStringLiteral("New game"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("Keep playing"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    auto* stopAsking = new QCheckBox(QStringLiteral("Don't ask again (the board's menu turns it back on)"), &box);
    box.setCheckBox(stopAsking);
    box.exec();
    return {box.clickedButton() == discard, stopAsking->isChecked()};
}

// The switch is the board menu's check item; it is kept in the options file beside the record.
void MainWindow::SetAskBeforeDiscard(bool ask)
{
    game_->SetAskBeforeDiscard(ask);
    if (askBeforeDiscardAction_->isChecked() != ask)
        askBeforeDiscardAction_->setChecked(ask);
    if (gameOptions_.askBeforeDiscard == ask)
        return;
    gameOptions_.askBeforeDiscard = ask;
    SaveGameOptions();
}

// Not for runs that write nothing, nor over an options file that could not be read.
void MainWindow::SaveGameOptions()
{
    if (options_.writeRecord && record_->writable() && !optionsFileKept_ && !OptionsFilePath().isEmpty())
        WriteGameOptions(OptionsFilePath(), gameOptions_);
}

// Beside the record file, which lies where the player may write.
QString MainWindow::OptionsFilePath() const
{
    if (!record_ || record_->path().isEmpty())
        return QString();
    return GameOptionsPath(QFileInfo(record_->path()).absolutePath());
}

void MainWindow::ShowAboutBox()
{
    if (!aboutBox_) {
        aboutBox_ = new AboutBox(AboutBox::GameContent(HelpPageUrl()), [this](const QUrl&) { OpenHelpPage(); });
    }
    AboutBox::Placement placement;
    placement.workHeight = placer_.workHeight();
    placement.logoHeight = logo_->height();
    QWidget* owner = protocolWindow_ && protocolWindow_->isVisible() ? static_cast<QWidget*>(protocolWindow_) : this;
    aboutBox_->ShowOver(*owner, placement);
}

QUrl MainWindow::HelpPageUrl() const
{
    return QUrl::fromLocalFile(QDir(options_.folder).absoluteFilePath(QStringLiteral("help/index.html")));
}

// A page that is not there, or no browser to show it, gets a message naming the file.
void MainWindow::OpenHelpPage()
{
    HideAboutBox();
    const QUrl page = HelpPageUrl();
    QString problem;
    if (!QFileInfo::exists(page.toLocalFile()))
        problem = QStringLiteral("The help page is missing:\n%1\nInstalling the game again brings it back.");
    else if (!platform::Sys().OpenUrl(page))
        problem = QStringLiteral("No program to show the help page was found. Open it in a web browser:\n%1");
    if (!problem.isEmpty())
        platform::Sys().ShowMessage(windowTitle().trimmed(), problem.arg(QDir::toNativeSeparators(page.toLocalFile())),
                                    platform::MessageIcon::Information, platform::MessageButtons::Ok, this);
}

void MainWindow::HideAboutBox()
{
    if (aboutBox_)
        aboutBox_->HideIfShown();
}

// The protocol window takes the main window's place: it opens over it, and the main window hides
// until the player goes home. A second call builds it again for the main window's new layout.
void MainWindow::OpenProtocolWindow()
{
    CloseSettingsPanel();
    // The module is opened at the first look at the record; a broken installation says so and the
    // game goes on.
    if (!protocolWindow_ && !options_.makeProtocolWindow) {
        const ProtocolModule module = OpenProtocolModule(ProtocolModulePaths(QCoreApplication::applicationDirPath()));
        if (!module.make) {
            platform::Sys().ShowMessage(
                windowTitle().trimmed(),
                QStringLiteral("The record cannot be shown. %1\nInstalling the game again brings it back.").arg(module.error),
                platform::MessageIcon::Warning, platform::MessageButtons::Ok, this);
            return;
        }
        options_.makeProtocolWindow = module.make;
    }
    const ProtocolPlaces places = ProtocolPlaces::FromLayout(layout_, QRect(mapToGlobal(QPoint(0, 0)), size()));
    // A level collected to its end starts over: the record shows it whole once more, then empty.
    ResetCompletedLevels(record_->state(), lists_.LevelChars);
    if (protocolWindow_) {
        protocolWindow_->ShowLearning(game_->settings(), gameOptions_.toneColours);
        protocolWindow_->Rebuild(places);
        return;
    }
    ProtocolSetup setup;
    setup.speak = [this](const QString& syllables) { voice_->speech().Say(syllables); };
    setup.settings = game_->settings();
    setup.toneColours = gameOptions_.toneColours;
    // The grid marks when each collected character is next due for review.
    setup.dueDays = [this](QChar c) { return review_.DaysUntilDue(c, options_.clock()); };
    setup.faces.kaiti = fonts_.faces.KaitiFace;
    setup.faces.hint = fonts_.faces.HintFace;
    setup.faces.chineseUi = chineseUi_;
    setup.pictures.logo = logo_->Picture();
    setup.pictures.goHome = OwnToolbarPicture(QStringLiteral("home"), toolbar_.withdraw);
    setup.pictures.record = recordButton_->Picture();
    setup.pictures.gridView = toolbar_.gridView;
    setup.places = places;
    protocolWindow_ = options_.makeProtocolWindow(*record_, lists_, setup);
    connect(protocolWindow_, &ProtocolView::homeRequested, this, &MainWindow::ProtocolClosed);
    connect(protocolWindow_, &ProtocolView::aboutRequested, this, &MainWindow::ShowAboutBox);
    connect(protocolWindow_, &ProtocolView::aboutHideRequested, this, &MainWindow::HideAboutBox);
    connect(protocolWindow_, &ProtocolView::logoClicked, this, &MainWindow::OpenHelpPage);
    protocolWindow_->show();
    hide();
    // The game waits while the record has its place: that time counts toward nothing.
    game_->PauseClock();
}

void MainWindow::ProtocolClosed()
{
    if (protocolWindow_)
        protocolWindow_->deleteLater();
    protocolWindow_ = nullptr;
    game_->ResumeClock();
    show();
    ShowCounters();  // a level collected to its end may have started over
    LeaveOverlays();
}

}  // namespace quorvel
