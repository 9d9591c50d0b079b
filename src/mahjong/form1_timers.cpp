// What runs beside the play: the clock and the idle hint, the blink, the record label and the
// orientation watch, the rewards of a cleared board, and the logo.
#include "mahjong/form1.h"

#include "about/about_box.h"
#include "achieve/protocol_window.h"

#include "achieve/protocol_navigation.h"
#include "mahjong/image_control.h"
#include "mahjong/label6_draw.h"
#include "mahjong/model/best_time.h"
#include "mahjong/model/game_clock.h"
#include "mahjong/model/rewards.h"
#include "platform/system.h"

namespace quorvel {

void TForm1::Timer1Timer()
{
    SetLabelText(Label1, ClockText(Timer1Tag != 0, clock(), GameStartTime));
    idleHint.ClockTick(record_.Rounds, [this] { return FindFreePair(board) != 0; });
    IdleSeconds = idleHint.idleSeconds();
    if (idleHint.blinking() && !Timer3->isActive()) {
        Timer3Tag = idleHint.blinkPhase();
        Timer3->start();
    } else if (!idleHint.blinking() && Timer3->isActive() && Timer3Tag != 0 && Timer3Tag != 3) {
        Timer3->stop();
    }
}

void TForm1::Timer3Timer()
{
    const int a = board.PairSlotA;
    const int b = board.PairSlotB;
    switch (idleHint.BlinkTick()) {
    case IdleHint::BlinkPicture::Normal: LoadTileBody(TileBody[a], TileBodyKind::Normal); break;
    case IdleHint::BlinkPicture::Highlighted: LoadTileBody(TileBody[a], TileBodyKind::Highlighted); break;
    case IdleHint::BlinkPicture::Unchanged: break;
    }
    Timer3Tag = idleHint.blinkPhase();
    TileBody[b]->SetPicture(TileBody[a]->Picture());
}

void TForm1::Timer2Timer()
{
    if (Label6Tag < 2 && Label6Draw(Label6, Label4Colour, Label3->font().pixelSize())) {
        ++Label6Tag;
        // The strip starts beside the board's lower rows; a face wider than the design's would
        // run it into the logo below, so then it ends just above the logo instead.
        const int top = std::min(TileBody[57]->y() + 9, Image1->y() - 4 - Label6->height());
        Label6->move(Label6->x(), std::max(0, top));
    }
    const QSize screen = platform::Sys().ScreenSize();
    const int r = screen.height() / std::max(1, screen.width());
    if (r == Image1->Tag)
        return;
    Image1->Tag = r;
    Image8MouseEnter();
    LoadToolbarIcons(toolbar, platform::Sys().WorkArea().height(), assets);
    InitFenster(Timer2);
    RebuildProtocolWindow(*this);
}

void TForm1::Bonbons()
{
    const std::int32_t n = record_.Fulfilments;
    const QPixmap reward = toolbar.reward;
    const std::vector<RewardPlace> places =
        RewardPlaces(n, Panel1->width(), Panel1->height(), reward.width(), reward.height());
    for (std::size_t k = 0; k < places.size() && k < RewardImages.size(); ++k) {
        delete RewardImages[k];
        auto* image = new ImageControl(Panel1);
        image->SetPicture(reward);
        image->setGeometry(places[k].left, places[k].top, reward.width(), reward.height());
        image->show();
        image->raise();
        RewardImages[k] = image;
    }
    QFont font = Label5->font();
    font.setPixelSize(std::max(1, Image1->width() / 2));
    Label5->setFont(font);
    SetLabelText(Label5, CongratulationText(n));
    Label5->move((Panel1->width() - Label5->width()) / 2, CongratulationTop(places, Panel1->height(), reward.height()));
    Label5->show();
    Label5->raise();
    record_.Fulfilments = RaisedFulfilments(n);

    // A board the demonstration played part of sets no best time.
    if (DemoPlayedThisDeal())
        return;
    // The clock as it read at its last tick decides the best time.
    const qint64 elapsed = GameStartTime.msecsTo(clock()) / 1000 * 1000;
    if (const auto best = NewBestTime(Label6->toolTip(), CurrentLevel, elapsed)) {
        Label6->setToolTip(*best);
        Label6Tag = 0;
        Label6->show();
    }
}

void TForm1::Image1Click()
{
    static const char* const pages[] = {"", "", "news.html", "products.html", "buy.html"};
    const int page = random->Random(5);
    platform::Sys().OpenUrl(QUrl(QStringLiteral(QUORVEL_MAKER_URL "/") + QLatin1String(pages[page])));
}

}  // namespace quorvel
