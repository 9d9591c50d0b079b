// The main window's timers driven by hand with a fixed clock: the game clock, the idle hint and
// its blinking, the orientation watch, and the logo.
#include "board_play_helpers.h"
#include "started_form_fixture.h"

#include "comm/image_assets.h"

#include <QSet>

namespace quorvel::test {
namespace {

class WindowTimers : public StartedForm {
protected:
    // Coloured bodies make the highlighted and normal body images differ, so the highlight can be
    // found by comparing images.
    WindowTimers() { UseColouredTileBodies(container); }

    // One second of the game: the clock timer, then the blink timer's two half seconds.
    void Tick()
    {
        // One game second: Timer1 once, then Timer3 twice while it runs, because the blink timer
        // fires every half second.
        now = now.addSecs(1);
        form->Timer1Timer();
        if (form->Timer3->isActive()) {
            form->Timer3Timer();
            form->Timer3Timer();
        }
    }

    // The reference body image for a kind, loaded with the same Image8->Tag as the form uses.
    QImage Body(TileBodyKind kind) const { return LoadTileBody(form->assets, kind, form->Image8->Tag).toImage(); }

    // Counts the bodies whose picture equals the highlighted image.
    int HighlightedTiles() const
    {
        const QImage highlighted = Body(TileBodyKind::Highlighted);
        int count = 0;
        for (int k = 0; k < 144; ++k)
            count += form->TileBody[k]->Picture().toImage() == highlighted;
        return count;
    }

    // The idle ticks until the blink timer runs the hint, at most `limit`; -1 when it never comes.
    int TicksUntilBlink(int limit)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            now = now.addSecs(1);
            form->Timer1Timer();
            // Blink phase 2 right after Timer1 marks the tick on which the hint started.
            if (form->Timer3->isActive() && form->idleHint.blinkPhase() == 2)
                return tick;
            if (form->Timer3->isActive()) {
                form->Timer3Timer();
                form->Timer3Timer();
            }
        }
        return -1;
    }
};

struct BlinkCase {
    // firstBlinkTick is the idle tick that starts the blink: 21 without earlier rounds, 60 with 3
    // or 7.
    std::int32_t rounds;  // games started before this run
    int firstBlinkTick;
};

void PrintTo(const BlinkCase& c, std::ostream* out) { *out << "rounds " << c.rounds; }

class IdleHintBlink : public WindowTimers, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(IdleHintBlink, FirstFreePairBlinksSixTicksThenTheCountStartsAgain)
{
    const BlinkCase c = GetParam();
    if (c.rounds > 0) {
        RecordState earlier;
        earlier.Rounds = c.rounds;
        // The record is placed before Start so that the form reads the earlier rounds from it.
        PlaceRecord(folder.path(), earlier, container);
    }
    ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
    ASSERT_EQ(form->record_.Rounds, c.rounds);
    ASSERT_NE(LoadTileBody(form->assets, TileBodyKind::Highlighted, form->Image8->Tag).toImage(),
              LoadTileBody(form->assets, TileBodyKind::Normal, form->Image8->Tag).toImage());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first blink" : "second blink");
        for (int tick = 1; tick < c.firstBlinkTick; ++tick) {
            Tick();
            ASSERT_EQ(HighlightedTiles(), 0) << "tick " << tick;
        }
        // The idle count equals the ticks so far, for example 20 when the blink starts on tick 21.
        EXPECT_EQ(form->IdleSeconds, c.firstBlinkTick - 1);
        EXPECT_TRUE(form->Label1->text().contains(now.toString(QStringLiteral("mm:ss"))))
            << "before the first selection the clock shows the time of day: " << form->Label1->text().toStdString();

        now = now.addSecs(1);
        form->Timer1Timer();
        ASSERT_TRUE(form->Timer3->isActive());
        const int a = form->board.PairSlotA;
        const int b = form->board.PairSlotB;
        ASSERT_NE(a, b);
        EXPECT_TRUE(IsSlotFree(form->board, a) && IsSlotFree(form->board, b));
        EXPECT_EQ(form->board.SlotChar[a], form->board.SlotChar[b]);
        // A copy of the board is searched with FindFreePair, so the blinking pair must be the
        // first pair that the search finds.
        BoardState search = form->board;
        ASSERT_NE(FindFreePair(search), 0);
        EXPECT_EQ(std::make_pair(a, b), std::make_pair(search.PairSlotA, search.PairSlotB))
            << "the first free pair in the search order";

        // Highlighted every other half second, both tiles alike.
        form->Timer3Timer();
        EXPECT_EQ(form->TileBody[a]->Picture().toImage(), Body(TileBodyKind::Highlighted));
        EXPECT_EQ(form->TileBody[b]->Picture().toImage(), Body(TileBodyKind::Highlighted));
        EXPECT_EQ(HighlightedTiles(), 2);
        form->Timer3Timer();
        EXPECT_EQ(form->TileBody[a]->Picture().toImage(), Body(TileBodyKind::Normal));
        EXPECT_EQ(form->TileBody[b]->Picture().toImage(), Body(TileBodyKind::Normal));

        // Blink ticks 2 to 6 keep Timer3 running; the seventh stops it and resets the idle count,
        // so the second round waits the full count again.
        for (int blinkTick = 2; blinkTick <= 6; ++blinkTick) {
            Tick();
            EXPECT_TRUE(form->Timer3->isActive()) << "blink tick " << blinkTick;
        }
        now = now.addSecs(1);
        form->Timer1Timer();
        EXPECT_FALSE(form->Timer3->isActive()) << "the seventh tick ends the blinking";
        EXPECT_EQ(form->IdleSeconds, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(RoundsCounter, IdleHintBlink,
                         ::testing::Values(BlinkCase{0, 21}, BlinkCase{3, 60}, BlinkCase{7, 60}),
                         [](const auto& info) { return "Rounds" + std::to_string(info.param.rounds); });

TEST_F(WindowTimers, ClickOnACoveredTileStopsTheBlinkAndRestartsTheCount)
{
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(TicksUntilBlink(30), 21);
    form->Timer3Timer();
    ASSERT_EQ(HighlightedTiles(), 2);

    int covered = 0;
    // Finds the first slot that is not free.
    while (IsSlotFree(form->board, covered))
        ++covered;
    ClickSlot(*form, covered);
    EXPECT_FALSE(form->Timer3->isActive());
    EXPECT_EQ(form->IdleSeconds, 0);
    EXPECT_EQ(form->board.PairSlotA + form->board.PairSlotB, 0);
    EXPECT_EQ(form->SelectedSlot, -1) << "a covered tile cannot be selected";
    EXPECT_EQ(form->record_.Rounds, 0);
    // After the click the count starts from zero, so the blink comes on tick 21 again.
    EXPECT_EQ(TicksUntilBlink(30), 21) << "the count starts from nothing";
}

TEST_F(WindowTimers, ClockShowsTheTimeSinceTheFirstSelectionAndStopsWithTheGame)
{
    ASSERT_EQ(Start(), 0);
    const auto [a, b] = FreePair();
    ASSERT_NE(a, -1);
    ClickSlot(*form, a);
    ASSERT_EQ(form->SelectedSlot, a);
    EXPECT_EQ(form->record_.Rounds, 1) << "the first selection starts a game";

    // 12 minutes 5 seconds after the selection, the clock shows elapsed time and no longer the
    // time of day.
    now = now.addSecs(12 * 60 + 5);
    form->Timer1Timer();
    EXPECT_TRUE(form->Label1->text().contains(QStringLiteral("12:05"))) << form->Label1->text().toStdString();
    EXPECT_FALSE(form->Label1->text().contains(now.toString(QStringLiteral("mm:ss"))))
        << "not the time of day any more: " << form->Label1->text().toStdString();

    now = now.addSecs(3);
    form->Timer1Timer();
    EXPECT_TRUE(form->Label1->text().contains(QStringLiteral("12:08"))) << form->Label1->text().toStdString();
}

TEST_F(WindowTimers, RecordLabelWithoutABestTimeIsHidden)
{
    ASSERT_EQ(Start(), 0);
    // With no best time, Label6 carries this tooltip, and Timer2 hides it.
    ASSERT_EQ(form->Label6->toolTip(), QStringLiteral("Highst"));
    form->Timer2Timer();
    EXPECT_TRUE(form->Label6->isHidden());
}

TEST_F(WindowTimers, TurningTheScreenLaysTheSameGameOutAgain)
{
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(form->Image1->Tag, 0);
    const auto [a, b] = FreePair();
    ClickSlot(*form, a);
    ClickSlot(*form, b);
    ASSERT_TRUE(form->board.Gone[a] && form->board.Gone[b]);
    const BoardState before = form->board;
    const QSize landscape = form->size();
    const std::int32_t rounds = form->record_.Rounds;

    // A portrait screen makes Timer2 set Image1->Tag to 1 and lay the window out again with a work
    // height of 75% of the work width; for example, a width of 1000 gives 750.
    system.screen = QSize(1080, 1920);
    form->Timer2Timer();
    EXPECT_EQ(form->Image1->Tag, 1);
    EXPECT_NE(form->size(), landscape);
    EXPECT_EQ(form->WorkHeight, form->WorkWidth * 75 / 100);
    EXPECT_EQ(form->height(), form->WorkHeight);
    EXPECT_EQ(form->board.SlotChar, before.SlotChar) << "no new deal";
    EXPECT_EQ(form->board.Gone, before.Gone);
    EXPECT_EQ(form->record_.Rounds, rounds);
    EXPECT_TRUE(form->ImgZ[a]->isHidden() && form->TileBody[b]->isHidden()) << "removed tiles stay away";

    const QSize portrait = form->size();
    // Timer2 with the same screen leaves the size alone.
    form->Timer2Timer();
    EXPECT_EQ(form->size(), portrait) << "an unchanged screen changes nothing";
}

TEST_F(WindowTimers, LogoOpensOneOfTheMakersPages)
{
    ASSERT_EQ(Start(), 0);
    const QString site = QStringLiteral(QUORVEL_MAKER_URL);
    const QSet<QString> pages{site + "/", site + "/news.html", site + "/products.html", site + "/buy.html"};
    // Each click opens a randomly chosen page, so 40 clicks should reach at least three different
    // pages, all from the known set.
    for (int click = 0; click < 40; ++click)
        form->Image1Click();
    ASSERT_EQ(system.opened.size(), 40);
    const QSet<QString> seen(system.opened.begin(), system.opened.end());
    EXPECT_TRUE(seen.contains(site + "/")) << "two names of five lead to the start page";
    EXPECT_GE(seen.size(), 3);
    EXPECT_TRUE(pages.contains(seen)) << system.opened.join(" ").toStdString();
}

}  // namespace
}  // namespace quorvel::test
