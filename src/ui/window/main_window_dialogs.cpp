// The windows the main window opens: the protocol window in its place, and the About box.
#include "ui/window/main_window.h"

#include "media/game_voice.h"
#include "core/protocol/grid_rows.h"
#include "platform/system.h"
#include "ui/about/about_box.h"
#include "ui/common/picture_button.h"
#include "ui/protocol/protocol_window.h"
#include "ui/window/settings_panel.h"

namespace quorvel {

void MainWindow::ShowAboutBox()
{
    if (!aboutBox_) {
        aboutBox_ = new AboutBox(AboutBox::GameContent(), [](const QUrl& url) { platform::Sys().OpenUrl(url); });
    }
    AboutBox::Placement placement;
    placement.workHeight = placer_.workHeight();
    placement.logoHeight = logo_->height();
    placement.frameSize = platform::Sys().FrameSize();
    QWidget* owner = protocolWindow_ && protocolWindow_->isVisible() ? static_cast<QWidget*>(protocolWindow_) : this;
    aboutBox_->ShowOver(*owner, placement);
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
    const ProtocolPlaces places = ProtocolPlaces::FromLayout(layout_, QRect(mapToGlobal(QPoint(0, 0)), size()));
    // A level collected to its end starts over: the record shows it whole once more, then empty.
    ResetCompletedLevels(record_->state(), lists_.LevelChars);
    if (protocolWindow_) {
        protocolWindow_->Rebuild(places);
        return;
    }
    ProtocolSetup setup;
    setup.speak = [this](const QString& syllables) { voice_->speech().Say(syllables); };
    setup.settings = game_->settings();
    setup.faces.kaiti = fonts_.faces.KaitiFace;
    setup.faces.hint = fonts_.faces.HintFace;
    setup.faces.chineseUi = chineseUi_;
    setup.pictures.logo = logo_->Picture();
    setup.pictures.goHome = toolbar_.withdraw;
    setup.pictures.record = recordButton_->Picture();
    setup.pictures.gridView = toolbar_.gridView;
    setup.places = places;
    protocolWindow_ = new ProtocolWindow(*record_, lists_, setup);
    connect(protocolWindow_, &ProtocolWindow::homeRequested, this, &MainWindow::ProtocolClosed);
    connect(protocolWindow_, &ProtocolWindow::aboutRequested, this, &MainWindow::ShowAboutBox);
    connect(protocolWindow_, &ProtocolWindow::aboutHideRequested, this, &MainWindow::HideAboutBox);
    connect(protocolWindow_, &ProtocolWindow::logoClicked, this, &MainWindow::OpenMakerPage);
    protocolWindow_->show();
    hide();
}

void MainWindow::ProtocolClosed()
{
    if (protocolWindow_)
        protocolWindow_->deleteLater();
    protocolWindow_ = nullptr;
    show();
    ShowCounters();  // a level collected to its end may have started over
    LeaveOverlays();
}

}  // namespace quorvel
