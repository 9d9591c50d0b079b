// The right-press peek under a tile lying on others: which way the tile slides, what the panel
// tells meanwhile, what is said afterwards, and the presses that peek nothing.
#include "game_model_fixture.h"

namespace quorvel::test {
namespace {

const QPoint kUp(0, -1);
const QPoint kDown(0, 1);
const QPoint kLeft(-1, 0);
const QPoint kRight(1, 0);

class Peek : public ModelTest {
protected:
    void SetGone(const std::vector<int>& removed, bool gone)
    {
        for (int k : removed)
            board().Gone[k] = gone;
    }

    // The slot whose freedom rule names `i` as its cover.
    static int Beneath(int i)
    {
        int found = -1;
        for (int a = 0; a < kSlotCount; ++a)
            if (SlotFreedomRules()[a].Cover == i) {
                EXPECT_EQ(found, -1) << "two slots under " << i;
                found = a;
            }
        return found;
    }
};

TEST_F(Peek, SlidesTheTileAwayFromItsRemovedNeighbours)
{
    struct Case {
        int slot;
        std::vector<int> removed;
        QPoint slide;
    };
    const Case cases[] = {
        // Edge rows and columns always go the same way.
        {87, {}, kUp}, {92, {}, kUp}, {123, {}, kUp}, {140, {}, kUp},
        {117, {}, kDown}, {135, {}, kDown}, {142, {}, kDown},
        {93, {}, kLeft}, {131, {}, kLeft},
        {98, {97}, kRight}, {134, {}, kRight},
        // Inner tiles of the second layer: left, right, up, down neighbour, else down.
        {97, {91}, kUp}, {97, {96}, kLeft}, {97, {98}, kRight}, {97, {96, 98}, kLeft},
        {97, {103}, kDown}, {97, {91, 103}, kUp}, {97, {}, kDown},
        // Inner tiles of the third layer look below before above.
        {128, {132}, kDown}, {128, {124}, kUp}, {128, {124, 132}, kDown},
        {129, {128}, kLeft}, {133, {134}, kRight}, {128, {}, kDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", removed " << testing::PrintToString(c.removed));
        SetGone(c.removed, true);
        ASSERT_TRUE(model.RightPress(c.slot));
        EXPECT_EQ(model.peekSlot(), c.slot);
        EXPECT_EQ(model.peekDirection(), c.slide);
        model.EndPeek();
        EXPECT_EQ(model.peekSlot(), -1);
        SetGone(c.removed, false);
    }
}

TEST_F(Peek, PanelTellsTheMeaningOfTheTileBeneathWhichIsSaidAfterwards)
{
    Use(false, true, true);
    for (int i = 87; i <= 142; ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        const int beneath = Beneath(i);
        ASSERT_NE(beneath, -1);
        log.Clear();
        ASSERT_TRUE(model.RightPress(i));
        EXPECT_EQ(model.panelText(), model.SlotMeaning(beneath));
        EXPECT_EQ(model.panelText(), lists.CharMeanings[model.CharNumber(beneath) - 1]);
        EXPECT_EQ(model.panelKind(), GameModel::PanelKind::Explanation);
        EXPECT_TRUE(log.spoken.empty()) << "said only once the tile is back";
        model.EndPeek();
        EXPECT_TRUE(model.panelText().isEmpty());
        EXPECT_EQ(log.spoken, std::vector<int>{beneath});
        EXPECT_EQ(log.changes, (std::vector<std::vector<int>>{{i}, {i}})) << "only the peeked tile moves";
    }
    EXPECT_EQ(Beneath(97), 26);
    EXPECT_EQ(Beneath(139), 128);
}

// The panel tells of the hidden tile what it would tell of it selected: no meaning with "Meaning"
// off, the pinyin with "Pinyin" alone, nothing with neither.
TEST_F(Peek, PanelFollowsThePlayersSettings)
{
    const int beneath = Beneath(100);
    struct Case {
        bool pinyin, meaning;
        QString shown;
    };
    const Case cases[] = {
        {true, true, model.SlotMeaning(beneath)},
        {false, true, model.SlotMeaning(beneath)},
        {true, false, model.SlotPinyin(beneath)},
        {false, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pinyin " << c.pinyin << ", meaning " << c.meaning);
        Use(c.pinyin, c.meaning, false);
        ASSERT_TRUE(model.RightPress(100));
        EXPECT_EQ(model.panelText(), c.shown);
        model.EndPeek();
    }
}

// The top tile lies on four; it slides down and uncovers the upper two, the left one explained.
TEST_F(Peek, TheTopTilePeeksLikeAnyTileLyingOnOthers)
{
    Use(false, true, false);
    ASSERT_TRUE(model.RightPress(143));
    EXPECT_EQ(model.peekSlot(), 143);
    EXPECT_EQ(model.peekDirection(), kDown);
    EXPECT_EQ(model.panelText(), model.SlotMeaning(139));
    model.EndPeek();
    EXPECT_EQ(model.peekSlot(), -1);
}

TEST_F(Peek, SaysNothingWithoutVoiceAndChangesNoGame)
{
    Use(false, false, false);
    const std::vector<std::int32_t> history(model.MoveHistory().begin(), model.MoveHistory().end());
    ASSERT_TRUE(model.RightPress(100));
    model.EndPeek();
    EXPECT_TRUE(log.spoken.empty());
    EXPECT_EQ(model.selectedSlot(), -1);
    EXPECT_EQ(std::vector<std::int32_t>(model.MoveHistory().begin(), model.MoveHistory().end()), history);
    EXPECT_EQ(record.rounds(), 0) << "a peek starts no game";
    model.EndPeek();  // a second end does nothing
    EXPECT_TRUE(log.spoken.empty());
}

TEST_F(Peek, PressesThatPeekNothing)
{
    struct Case {
        const char* what;
        int slot;
        bool busy;  // a peek under slot 97 already runs
        bool gone;
    };
    const Case cases[] = {
        {"bottom layer", 10, false, false},
        {"a peek already runs", 100, true, false}, {"the same tile again", 97, true, false},
        {"a removed tile", 100, false, true},  {"outside the board", 200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.busy) {
            ASSERT_TRUE(model.RightPress(97));
        }
        if (c.gone)
            board().Gone[c.slot] = true;
        const QString panel = model.panelText();
        log.Clear();
        EXPECT_FALSE(model.RightPress(c.slot));
        EXPECT_EQ(model.peekSlot(), c.busy ? 97 : -1);
        EXPECT_EQ(model.panelText(), panel);
        EXPECT_TRUE(log.events.empty());
        model.EndPeek();
        if (c.gone)
            board().Gone[c.slot] = false;
    }
}

}  // namespace
}  // namespace quorvel::test
