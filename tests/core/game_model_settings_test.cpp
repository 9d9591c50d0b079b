// The settings on the game model: the level buttons, the face of the next deal, what the record
// keeps, and what a deal and a redraw tell the window.
#include "game_model_fixture.h"

namespace quorvel::test {
namespace {

using ModelSettings = ModelTest;

// Each pass first removes one pair so that the move history holds two slots, which lets the test
// see that selecting a level starts a new deal. The passes end on level 0, the level the fixture
// starts on.
TEST_F(ModelSettings, ALevelButtonDealsThatLevel)
{
    for (const int level : {1, 2, 5, 0}) {
        SCOPED_TRACE(testing::Message() << "HSK" << level + 1);
        RemoveByClicks(FreePair());
        ASSERT_EQ(model.MoveHistory().size(), 2);
        const std::int32_t deal = model.dealNumber();
        log.Clear();
        model.SelectLevel(level);

        EXPECT_EQ(model.settings().level, level);
        EXPECT_EQ(record.settings().level, level) << "the record keeps the choice";
        EXPECT_EQ(model.dealNumber(), deal + 1);
        EXPECT_TRUE(model.MoveHistory().isEmpty()) << "a new deal";
        EXPECT_EQ(log.Count("dealt"), 1);
        // Worked example: for level 2 the line reads "HSK3 · n/48 collected", where n is the
        // record's collected count and 48 is kTestLevelSizes[2].
        EXPECT_EQ(model.LevelLine(), QStringLiteral("HSK%1 · %2/%3 collected")
                                         .arg(level + 1)
                                         .arg(record.CollectedCount(level))
                                         .arg(kTestLevelSizes[level]));
        // Character numbers are 1-based and run on across the levels. A character at index i of
        // level L gets the sum of the sizes of levels 0 to L-1, plus i, plus 1. For level 0 the
        // sum is zero, so the first character is number 1.
        int offset = 0;
        for (int i = 0; i < level; ++i)
            offset += kTestLevelSizes[i];
        for (int k = 0; k < kSlotCount; ++k) {
            ASSERT_TRUE(lists.LevelChars[level].contains(model.SlotChar(k))) << "slot " << k;
            // Character numbers count across the levels: the lists are read at that number.
            ASSERT_EQ(model.CharNumber(k), offset + lists.LevelChars[level].indexOf(model.SlotChar(k)) + 1)
                << "slot " << k;
        }
    }
}

// -1 and 6 lie just outside the levels 0 to 5 that the other tests select. For each of them the
// pair removed beforehand must stay in the history, and the level and the level line must not
// change.
TEST_F(ModelSettings, ALevelOutsideTheButtonsChangesNothing)
{
    RemoveByClicks(FreePair());
    const QString line = model.LevelLine();
    log.Clear();
    for (const int level : {-1, 6}) {
        model.SelectLevel(level);
        EXPECT_EQ(model.MoveHistory().size(), 2);
        EXPECT_EQ(model.settings().level, 0);
        EXPECT_EQ(model.LevelLine(), line);
    }
    // Not a single event reaches the log, not even a repaint.
    EXPECT_TRUE(log.events.empty());
}

// The level changes only with a new deal, so a pair is always collected for the level it was
// dealt from; only before the first deal is the restored level taken as it is.
TEST_F(ModelSettings, SetSettingsKeepsTheLevelOfTheGameOnTheBoard)
{
    // While a game is on the board, the requested level 3 is held back and the level stays at 0.
    // Everything else in the settings applies at once, and the record stores the model's settings,
    // level 0 included.
    Settings wanted = model.settings();
    wanted.level = 3;
    wanted.pinyin = true;
    model.SetSettings(wanted);
    EXPECT_EQ(model.settings().level, 0);
    EXPECT_TRUE(model.settings().pinyin) << "the rest applies at once";
    EXPECT_EQ(record.settings(), model.settings());
    const auto [a, b] = FreePair();
    RemoveByClicks({a, b});
    // The removed pair is counted for level 0, the level it was dealt from, not for the requested
    // level 3.
    EXPECT_EQ(record.CollectedCount(0), 1);
    EXPECT_EQ(record.CollectedCount(3), 0);

    // A second record with level 4 saved shows how a model starts from a restored record.
    LearningRecord restored{[this] { return now; }};
    Settings saved;
    saved.level = 4;
    restored.SetSettings(saved);
    GameModel fresh(lists, restored, random, [this] { return now; });
    EXPECT_EQ(fresh.settings().level, 4) << "the model starts with the record's settings";
    saved.level = 2;
    fresh.SetSettings(saved);
    EXPECT_EQ(fresh.settings().level, 2) << "nothing dealt yet";
    ASSERT_TRUE(fresh.Deal());
    EXPECT_TRUE(lists.LevelChars[2].contains(fresh.SlotChar(0)));
    // "0/48" holds because the restored record has collected nothing and level 2 has 48 test
    // characters.
    EXPECT_EQ(fresh.LevelLine(), QStringLiteral("HSK3 · 0/48 collected"));
}

// The glyph test accepts every character, so the traditional face can draw them all and only the
// timing of the change is tested.
TEST_F(ModelSettings, ANewFaceTakesEffectAtTheNextDeal)
{
    model.SetGlyphTest([](QChar) { return true; });
    const int slot = 0;
    const QString pinyin = model.SlotPinyin(slot);
    ASSERT_EQ(model.SlotHint(slot), pinyin);

    UseFace(FaceStyle::Traditional);
    EXPECT_EQ(model.SlotHint(slot), pinyin) << "the board keeps the deal's faces";
    model.Redraw();
    EXPECT_EQ(model.SlotHint(slot), pinyin) << "a redraw is no deal";

    ASSERT_TRUE(model.Deal());
    // After the deal the hint is the character itself, and the pinyin still comes from CharPinyin
    // at the character number minus 1.
    EXPECT_EQ(model.SlotHint(slot), QString(model.SlotChar(slot))) << "a traditional face hints the character";
    EXPECT_EQ(model.SlotPinyin(slot), lists.CharPinyin[model.CharNumber(slot) - 1]);
    Use(true, false, true);
    model.PointerEntered(FreePair().first);
    // On a traditional deal, the pinyin tip of a hovered free tile also shows the character.
    EXPECT_EQ(model.PinyinTip(FreePair().first), QString(model.SlotChar(FreePair().first)));
}

// The characters at index 0, 5, 10 and so on are rejected by the glyph test. A deal of level 5
// must still succeed, and every slot must hold a level 5 character outside that set.
TEST_F(ModelSettings, ATraditionalDealTakesOnlyCharactersTheFaceDraws)
{
    // The face cannot draw every fifth character of the level.
    const QString line = lists.LevelChars[5];
    QString missing;
    for (qsizetype i = 0; i < line.size(); i += 5)
        missing.append(line[i]);
    model.SetGlyphTest([missing](QChar c) { return !missing.contains(c); });
    UseFace(FaceStyle::Traditional);
    const std::int32_t deal = model.dealNumber();
    model.SelectLevel(5);
    // If the deal failed, the panel text is printed to show the reason.
    ASSERT_EQ(model.dealNumber(), deal + 1) << model.panelText().toStdString();
    for (int k = 0; k < kSlotCount; ++k) {
        ASSERT_TRUE(line.contains(model.SlotChar(k))) << "slot " << k;
        ASSERT_FALSE(missing.contains(model.SlotChar(k))) << "slot " << k;
    }
}

// A deal that cannot be made says why and leaves the game as it was.
TEST_F(ModelSettings, ADealThatCannotBeMadeKeepsTheBoard)
{
    // With the traditional face set and a glyph test that rejects everything, no character is
    // usable. A pair is removed first so that the check can show the history survives the failed
    // deal.
    UseFace(FaceStyle::Traditional);  // and no face that draws anything
    model.SetGlyphTest([](QChar) { return false; });
    const auto [a, b] = FreePair();
    RemoveByClicks({a, b});
    const BoardState before = model.board();
    const std::int32_t deal = model.dealNumber();
    log.Clear();

    // The failed deal returns false and reports "usable characters" in the panel. It leaves the
    // characters, the gone slots, the deal number and the history as they were, and logs neither
    // "dealt" nor "cut".
    EXPECT_FALSE(model.Deal());
    EXPECT_TRUE(model.panelText().contains(QStringLiteral("usable characters"))) << model.panelText().toStdString();
    EXPECT_EQ(model.board().SlotChar, before.SlotChar);
    EXPECT_EQ(model.board().Gone, before.Gone);
    EXPECT_EQ(model.dealNumber(), deal);
    EXPECT_EQ(model.MoveHistory().size(), 2);
    EXPECT_EQ(log.Count("dealt"), 0);
    EXPECT_EQ(log.Count("cut"), 0);
}

// This test compares a redraw with a deal. A redraw only clears the panel and logs one "dealt";
// the selection, history and background stay. A deal resets the selection, both lists, the clock
// and the tile looks.
TEST_F(ModelSettings, ADealStartsEverythingOverAndARedrawOnlyThePanel)
{
    Use(true, true, true);
    RemoveByClicks(FreePair());
    const int selected = FreePair().first;
    EnterAndClick(selected);
    ASSERT_FALSE(model.panelText().isEmpty());
    const std::int32_t background = model.background();

    log.Clear();
    model.Redraw();
    EXPECT_TRUE(model.panelText().isEmpty());
    EXPECT_EQ(log.Count("dealt"), 1);
    EXPECT_EQ(model.selectedSlot(), selected) << "the game goes on";
    EXPECT_EQ(model.MoveHistory().size(), 2);
    EXPECT_EQ(model.background(), background);

    log.Clear();
    now = now.addSecs(77);
    ASSERT_TRUE(model.Deal());
    EXPECT_EQ(log.Count("dealt"), 1);
    EXPECT_TRUE(log.changes.empty()) << "a deal repaints everything at once";
    EXPECT_EQ(model.selectedSlot(), -1);
    EXPECT_TRUE(model.MoveHistory().isEmpty());
    EXPECT_TRUE(model.RedoList().isEmpty());
    EXPECT_FALSE(model.gameStarted());
    // "Games 1" comes from the game started by the earlier selection, which the deal does not
    // undo. "Tiles 144" is the full fresh board.
    EXPECT_EQ(model.RoundsText(), QStringLiteral("Games 1 · Tiles 144"));
    EXPECT_EQ(model.ClockText(), quorvel::ClockText(false, now, now)) << "the clock at zero again";
    EXPECT_TRUE(model.panelText().isEmpty());
    EXPECT_TRUE(model.clockRunning());
    EXPECT_GE(model.background(), 0);
    // The test expects the background index to fall between 0 and 21.
    EXPECT_LT(model.background(), 22);
    for (int k = 0; k < kSlotCount; ++k) {
        ASSERT_EQ(model.Look(k), GameModel::TileLook::Normal) << k;
        ASSERT_FALSE(model.IsFreeMarked(k)) << k;
        ASSERT_TRUE(model.PinyinTip(k).isEmpty()) << k;
    }
}

}  // namespace
}  // namespace quorvel::test
