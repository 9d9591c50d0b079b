// The timers as the window drives them with a fixed clock: the game clock, the idle hint and its
// blinking, and which timers the model asks for.
#include "game_model_fixture.h"

namespace quorvel::test {
namespace {

using Look = GameModel::TileLook;

class Timers : public ModelTest {
protected:
    // One second of the game: the clock tick, then the blink timer's two half seconds.
    void Tick()
    {
        now = now.addSecs(1);
        model.ClockTick();
        if (model.blinkRunning()) {
            model.BlinkTick();
            model.BlinkTick();
        }
    }

    // The idle seconds until the hint picks a pair to blink, at most `limit`; -1 when it never does.
    int TicksUntilBlink(int limit)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            now = now.addSecs(1);
            model.ClockTick();
            if (model.blinkPair())
                return tick;
            if (model.blinkRunning()) {
                model.BlinkTick();
                model.BlinkTick();
            }
        }
        return -1;
    }

    // A new game with `rounds` games started before it.
    void DealAfterRounds(std::int32_t rounds)
    {
        record.state().Rounds = rounds;
        model.Click(-1);  // ends any blinking, as every click does
        ASSERT_TRUE(model.Deal());
        log.Clear();
    }
};

struct BlinkCase {
    std::int32_t rounds;  // games started before this deal
    int firstBlinkTick;
};

void PrintTo(const BlinkCase& c, std::ostream* out) { *out << "rounds " << c.rounds; }

class IdleHintBlink : public Timers, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(IdleHintBlink, FirstFreePairBlinksSixTicksThenTheCountStartsAgain)
{
    const BlinkCase c = GetParam();
    DealAfterRounds(c.rounds);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first blink" : "second blink");
        for (int tick = 1; tick < c.firstBlinkTick; ++tick) {
            Tick();
            ASSERT_EQ(HighlightedTiles(), 0) << "tick " << tick;
            ASSERT_FALSE(model.blinkPair()) << "tick " << tick;
        }
        EXPECT_EQ(model.ClockText(), quorvel::ClockText(false, now, now))
            << "before the first selection the clock rests at zero";

        now = now.addSecs(1);
        model.ClockTick();
        ASSERT_TRUE(model.blinkRunning());
        ASSERT_TRUE(model.blinkPair());
        const auto [a, b] = *model.blinkPair();
        ASSERT_NE(a, b);
        EXPECT_TRUE(IsSlotFree(model.board(), a) && IsSlotFree(model.board(), b));
        EXPECT_EQ(model.SlotChar(a), model.SlotChar(b));
        BoardState search = model.board();
        ASSERT_NE(FindFreePair(search), 0);
        EXPECT_EQ(std::make_pair(a, b), std::make_pair(int(search.PairSlotA), int(search.PairSlotB)))
            << "the first free pair in the search order";

        // Highlighted every other half second, both tiles alike.
        log.Clear();
        model.BlinkTick();
        EXPECT_EQ(model.Look(a), Look::Highlighted);
        EXPECT_EQ(model.Look(b), Look::Highlighted);
        EXPECT_EQ(HighlightedTiles(), 2);
        EXPECT_EQ(log.changes, (std::vector<std::vector<int>>{{std::min(a, b), std::max(a, b)}}));
        model.BlinkTick();
        EXPECT_EQ(model.Look(a), Look::Normal);
        EXPECT_EQ(model.Look(b), Look::Normal);

        for (int blinkTick = 2; blinkTick <= 6; ++blinkTick) {
            Tick();
            EXPECT_TRUE(model.blinkRunning()) << "blink tick " << blinkTick;
        }
        log.Clear();
        now = now.addSecs(1);
        model.ClockTick();
        EXPECT_FALSE(model.blinkRunning()) << "the seventh tick ends the blinking";
        EXPECT_FALSE(model.blinkPair());
        EXPECT_EQ(log.Count("timers"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(RoundsCounter, IdleHintBlink,
                         ::testing::Values(BlinkCase{0, 21}, BlinkCase{3, 60}, BlinkCase{7, 60}),
                         [](const auto& info) { return "Rounds" + std::to_string(info.param.rounds); });

// The first five rounds deal with a blink that changes no tile: it asks for no timer, so an idle
// board does not wake the game, and it shows no pair until the idle hint's own blink.
TEST_F(Timers, TheFirstFiveRoundsDealWithABlinkThatChangesNoTile)
{
    struct Case {
        std::int32_t rounds;
    };
    for (const Case c : {Case{0}, Case{4}, Case{5}, Case{40}}) {
        SCOPED_TRACE(testing::Message() << "rounds " << c.rounds);
        DealAfterRounds(c.rounds);
        EXPECT_FALSE(model.blinkRunning());
        for (int second = 0; second < 10; ++second) {
            now = now.addSecs(1);
            model.ClockTick();
        }
        EXPECT_FALSE(model.blinkRunning()) << "idle seconds below the limit started the blink timer";
        for (int step = 0; step < 4; ++step)
            model.BlinkTick();
        EXPECT_TRUE(log.changes.empty());
        EXPECT_EQ(HighlightedTiles(), 0);
    }
}

TEST_F(Timers, ClickOnACoveredTileEndsTheBlinkAndRestartsTheCount)
{
    ASSERT_EQ(TicksUntilBlink(30), 21);
    const auto [a, b] = *model.blinkPair();
    model.BlinkTick();
    ASSERT_EQ(HighlightedTiles(), 2);
    // A tile the pointer lit meanwhile.
    int lit = -1;
    for (int k = 0; k < kSlotCount && lit < 0; ++k)
        if (k != a && k != b && IsSlotFree(model.board(), k))
            lit = k;
    model.PointerEntered(lit);
    ASSERT_EQ(model.Look(lit), Look::Highlighted);

    model.Click(CoveredTile());
    EXPECT_FALSE(model.blinkRunning());
    EXPECT_FALSE(model.blinkPair());
    EXPECT_EQ(model.Look(lit), Look::Normal) << "what the pointer lit goes back while a pair was shown";
    EXPECT_EQ(model.Look(a), Look::Highlighted) << "the last blink step's picture stays";
    EXPECT_EQ(model.selectedSlot(), -1) << "a covered tile cannot be selected";
    EXPECT_EQ(record.rounds(), 0);
    EXPECT_EQ(TicksUntilBlink(30), 21) << "the count starts from nothing";
}

TEST_F(Timers, ClockShowsTheTimeSinceTheFirstSelectionAndStopsWithTheGame)
{
    ASSERT_TRUE(model.clockRunning()) << "a deal starts the clock";
    EXPECT_EQ(model.ClockText(), quorvel::ClockText(false, now, now));
    const QDateTime started = now;
    const std::vector<int> free = FourteenLeftOnePairFree();
    EnterAndClick(free[0]);
    EXPECT_EQ(record.rounds(), 1) << "the first selection starts a game";

    now = now.addSecs(12 * 60 + 5);
    log.Clear();
    model.ClockTick();
    EXPECT_EQ(log.Count("clock"), 1);
    EXPECT_TRUE(model.ClockText().contains(QStringLiteral("12:05"))) << model.ClockText().toStdString();
    EXPECT_EQ(model.ClockText(), ElapsedText(started));

    now = now.addSecs(3);
    model.ClockTick();
    EXPECT_TRUE(model.ClockText().contains(QStringLiteral("12:08"))) << model.ClockText().toStdString();

    log.Clear();
    EnterAndClick(free[1]);  // the board is blocked: the game ends
    EXPECT_FALSE(model.clockRunning());
    EXPECT_EQ(log.Count("timers"), 1);
    const QString frozen = model.ClockText();
    now = now.addSecs(40);
    model.ClockTick();  // a tick that was on its way changes nothing
    EXPECT_EQ(model.ClockText(), frozen);
    EXPECT_EQ(log.Count("clock"), 0);
}

// A blocked board holds the clock: a tile selected on it does not start it again, and a withdraw
// lets it go on from where it stopped, the time spent blocked left out.
TEST_F(Timers, ABlockedBoardKeepsItsClockStoppedUntilAWithdraw)
{
    const QDateTime started = now;
    const std::vector<int> free = FourteenLeftOnePairFree();
    ASSERT_GE(free.size(), 3u);
    EnterAndClick(free[0]);
    now = now.addSecs(150);
    model.ClockTick();
    EnterAndClick(free[1]);
    ASSERT_EQ(model.outcome(), GameModel::Outcome::Blocked);
    const QString frozen = model.ClockText();
    EXPECT_EQ(frozen, ElapsedText(started));

    now = now.addSecs(30);
    EnterAndClick(free[2]);
    EXPECT_EQ(model.selectedSlot(), free[2]);
    EXPECT_FALSE(model.clockRunning()) << "a selection on a blocked board starts no clock";
    now = now.addSecs(2);
    model.ClockTick();
    EXPECT_EQ(model.ClockText(), frozen);

    now = now.addSecs(60);
    model.Withdraw();
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Playing);
    EXPECT_TRUE(model.clockRunning()) << "play goes on";
    now = now.addSecs(4);
    model.ClockTick();
    EXPECT_EQ(model.ClockText(), ElapsedText(started.addSecs(92))) << "154 s of play, 92 s blocked left out";

    // Redo brings the blocked board back, and with it the stopped clock.
    model.Redo();
    EXPECT_EQ(model.outcome(), GameModel::Outcome::Blocked);
    EXPECT_FALSE(model.clockRunning());
    const QString again = model.ClockText();
    now = now.addSecs(20);
    model.ClockTick();
    EXPECT_EQ(model.ClockText(), again);

    ASSERT_TRUE(model.Deal());
    EXPECT_FALSE(model.clockPaused()) << "the blocked board's hold goes with it";
}

}  // namespace
}  // namespace quorvel::test
