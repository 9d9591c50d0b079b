// The clock paused while another window has the game's place: the pause counts toward nothing.
#include "game_model_fixture.h"

namespace quorvel::test {
namespace {

class Pause : public ModelTest {};

TEST_F(Pause, PausedTimeIsLeftOutOfTheGamesTime)
{
    const QDateTime started = now;
    const auto pair = FreePair();
    EnterAndClick(pair.first);
    now = now.addSecs(60);
    model.ClockTick();

    model.PauseClock();
    EXPECT_TRUE(model.clockPaused());
    const QString shown = model.ClockText();
    log.Clear();
    now = now.addSecs(600);
    model.ClockTick();
    EXPECT_EQ(model.ClockText(), shown) << "a paused clock shows nothing new";
    EXPECT_TRUE(log.events.empty());

    model.PauseClock();  // a second pause keeps the first moment
    now = now.addSecs(300);
    model.ResumeClock();
    EXPECT_FALSE(model.clockPaused());
    // The game now counts from 15 minutes later: 60 s of play shown, as before the pause.
    EXPECT_EQ(model.ClockText(), ElapsedText(started.addSecs(900)));
    EXPECT_TRUE(model.ClockText().contains(QStringLiteral("1:00"))) << model.ClockText().toStdString();

    now = now.addSecs(5);
    model.ClockTick();
    EXPECT_EQ(model.ClockText(), ElapsedText(started.addSecs(900))) << "65 s of play";
    EnterAndClick(pair.second);
    EXPECT_TRUE(model.ClockText().contains(QStringLiteral("1:05"))) << model.ClockText().toStdString();
}

TEST_F(Pause, IdleCountWaitsWhilePaused)
{
    // Without a pause the idle hint blinks after 20 idle ticks of a player who never started.
    model.PauseClock();
    for (int tick = 0; tick < 40; ++tick) {
        now = now.addSecs(1);
        model.ClockTick();
    }
    EXPECT_FALSE(model.blinkRunning());
    EXPECT_FALSE(model.blinkPair());
    model.ResumeClock();
    for (int tick = 0; tick < 5; ++tick) {
        now = now.addSecs(1);
        model.ClockTick();
    }
    EXPECT_FALSE(model.blinkPair()) << "five ticks are not enough";
}

TEST_F(Pause, BeforeTheFirstSelectionTheClockShowsTheTimeAgainOnResume)
{
    model.PauseClock();
    now = now.addSecs(125);
    model.ResumeClock();
    EXPECT_EQ(model.ClockText(), quorvel::ClockText(false, now, now));
    // The game starts at the first selection after the pause, not earlier.
    const QDateTime first = now;
    EnterAndClick(FreePair().first);
    now = now.addSecs(7);
    model.ClockTick();
    EXPECT_EQ(model.ClockText(), ElapsedText(first));
}

TEST_F(Pause, ResumeWithoutPauseChangesNothing)
{
    log.Clear();
    model.ResumeClock();
    EXPECT_TRUE(log.events.empty());
}

}  // namespace
}  // namespace quorvel::test
