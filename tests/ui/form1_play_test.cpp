// Play on the main window: hovering, selecting, removing pairs, and the two ends of a game.
#include "play_fixture.h"

#include "mahjong/model/ole_date.h"

#include <QFontMetrics>

namespace quorvel::test {
namespace {

using Play = PlayForm;

TEST_F(Play, HoverHighlightsOnlyFreeTilesAndLeavesTheFreeMark)
{
    const auto [free, other] = FreePair();
    ASSERT_NE(free, -1);
    int blocked = -1;
    // Finds the first slot that the board's freedom rule does not count as free.
    for (int k = 0; k < 144 && blocked < 0; ++k)
        if (!IsSlotFree(form->board, k))
            blocked = k;
    ASSERT_NE(blocked, -1);
    ASSERT_TRUE(Shows(free, TileBodyKind::Normal));

    // Hovering a blocked tile sets no Tag, keeps the normal body and adds no free mark.
    Enter(blocked);
    EXPECT_EQ(form->TileBody[blocked]->Tag, 0);
    EXPECT_TRUE(Shows(blocked, TileBodyKind::Normal));
    EXPECT_FALSE(HasFreeMark(blocked));

    form->SettingBoxes[0]->setChecked(true);  // "Pinyin": the face offers its hint
    Enter(free);
    // Tag 1 marks the hovered free tile, and a later click is accepted only on a tile marked this
    // way.
    EXPECT_EQ(form->TileBody[free]->Tag, 1);
    EXPECT_TRUE(Shows(free, TileBodyKind::Highlighted));
    EXPECT_TRUE(HasFreeMark(free));
    // With box 0 checked, the face's tooltip is its own "hint" property.
    EXPECT_EQ(form->ImgZ[free]->toolTip(), form->ImgZ[free]->property("hint").toString());
    EXPECT_FALSE(form->ImgZ[free]->toolTip().isEmpty());

    // Leaving clears Tag and the highlight but keeps the free mark.
    Leave(free);
    EXPECT_EQ(form->TileBody[free]->Tag, 0);
    EXPECT_TRUE(Shows(free, TileBodyKind::Normal));
    EXPECT_TRUE(HasFreeMark(free)) << "leaving keeps the free mark";

    // With box 0 unchecked, hovering offers no tooltip on another free tile.
    form->SettingBoxes[0]->setChecked(false);
    Enter(other);
    EXPECT_TRUE(form->ImgZ[other]->toolTip().isEmpty());
}

TEST_F(Play, FreeTileNeverEnteredCannotBeSelected)
{
    const int free = FreePair().first;
    ASSERT_NE(free, -1);
    form->Image2Click();  // an ignored click leaves the settings panel open
    const QString rounds = form->Label3->text();

    // A click without a preceding Enter is ignored completely: no selection, no round, no timer
    // tag, no change to Label3, and the settings panel stays open.
    Click(free);
    EXPECT_EQ(form->SelectedSlot, -1);
    EXPECT_EQ(form->record_.Rounds, 0);
    EXPECT_EQ(form->Timer1Tag, 0);
    EXPECT_EQ(form->Label3->text(), rounds);
    EXPECT_FALSE(form->GroupBox1->isHidden());

    EnterAndClick(free);
    EXPECT_EQ(form->SelectedSlot, free);
    EXPECT_TRUE(form->GroupBox1->isHidden()) << "an accepted click closes the settings panel";
    EXPECT_FALSE(form->Image2->isHidden());
}

TEST_F(Play, FirstSelectionStartsTheRoundOnce)
{
    const auto [a, b] = FreePair();
    ASSERT_NE(a, -1);
    // Rounds starts at 4 so that the increment shows, and Timer1 is stopped so the test can see
    // the selection start it.
    form->record_.Rounds = 4;
    form->Timer1->stop();

    EnterAndClick(a);
    EXPECT_EQ(form->SelectedSlot, a);
    EXPECT_EQ(form->record_.Rounds, 5);
    EXPECT_EQ(form->Timer1Tag, 1);
    EXPECT_TRUE(form->Timer1->isActive());
    // The start time comes from the fixture's clock `now`.
    EXPECT_EQ(form->GameStartTime, now);
    // Label3 shows the round count, three spaces and the tiles still on the board, which is 144
    // before any removal.
    EXPECT_EQ(form->Label3->text(), QStringLiteral("5   144"));
    EXPECT_TRUE(Shows(a, TileBodyKind::Highlighted));

    // Moving the clock on before the later selections shows that GameStartTime is not taken again.
    now = now.addSecs(30);
    EnterAndClick(b);  // removes the pair
    const int c = FreePair().first;
    ASSERT_NE(c, -1);
    EnterAndClick(c);
    EXPECT_EQ(form->SelectedSlot, c);
    EXPECT_EQ(form->record_.Rounds, 5) << "later selections of the deal count no round";
    EXPECT_EQ(form->GameStartTime, FixedStartTime());
}

TEST_F(Play, SelectionFillsThePanelByTheSettings)
{
    struct Case {
        bool pinyin, meaning;
        bool panelShowsMeaning, panelShowsPinyin, faceOffersPinyin;
    };
    const Case cases[] = {
        {false, false, false, false, false},
        {true, false, false, true, true},
        {false, true, true, false, false},
        {true, true, true, false, true},
    };
    const int a = FreePair().first;
    ASSERT_NE(a, -1);
    // The meaning hint sits on the body widget and the pinyin hint on the face widget.
    const QString meaning = form->TileBody[a]->property("hint").toString();
    const QString pinyin = form->ImgZ[a]->property("hint").toString();
    ASSERT_FALSE(meaning.isEmpty());
    ASSERT_FALSE(pinyin.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pinyin " << c.pinyin << ", meaning " << c.meaning);
        form->SettingBoxes[0]->setChecked(c.pinyin);
        form->SettingBoxes[1]->setChecked(c.meaning);
        EnterAndClick(a);  // first a selection, then the same tile again
        ASSERT_EQ(form->SelectedSlot, a);
        // When both boxes are checked, the panel shows the meaning and the face tooltip keeps the
        // pinyin.
        const QString expected = c.panelShowsMeaning ? meaning : c.panelShowsPinyin ? pinyin : QString();
        EXPECT_EQ(form->Label4->text(), expected);
        EXPECT_EQ(form->ImgZ[a]->toolTip(), c.faceOffersPinyin ? pinyin : QString());
    }
}

TEST_F(Play, ReselectKeepsAndAnotherCharacterMovesTheSelection)
{
    const int a = FreePair().first;
    ASSERT_NE(a, -1);
    const int c = FreeTileOtherThan(a);
    ASSERT_NE(c, -1);

    EnterAndClick(a);
    Leave(a);  // the selected tile stays highlighted
    // Clicking the selected tile again, even after leaving it, keeps it selected and highlighted
    // and removes nothing.
    Click(a);
    EXPECT_EQ(form->SelectedSlot, a);
    EXPECT_TRUE(Shows(a, TileBodyKind::Highlighted));
    EXPECT_TRUE(form->MoveHistory.isEmpty());

    // The expectations show that a and c do not pair: the selection simply moves, and nothing is
    // removed.
    EnterAndClick(c);
    EXPECT_EQ(form->SelectedSlot, c);
    EXPECT_TRUE(Shows(a, TileBodyKind::Normal)) << "the first tile returns to the normal body";
    EXPECT_TRUE(Shows(c, TileBodyKind::Highlighted));
    EXPECT_FALSE(form->board.Gone[a]);
    EXPECT_FALSE(form->board.Gone[c]);
    EXPECT_TRUE(form->MoveHistory.isEmpty());
}

// The parameter tells whether the pair's character is already in LearnedChars[0] before the
// removal.
class PairRemoval : public PlayForm, public testing::WithParamInterface<bool> {};

TEST_P(PairRemoval, RecordsThePairAndCollectsTheCharacterOnce)
{
    const bool known = GetParam();
    const auto [a, b] = FreePair();
    ASSERT_NE(a, -1);
    const QChar character = form->board.SlotChar[a];
    // In the known case the learned string already holds the slot's character after a fixed
    // character code, so the character must not be appended a second time.
    const QString before = known ? QStringLiteral("%1%2").arg(QChar(0x4E01)).arg(character) : QString();
    form->record_.LearnedChars[0] = before;
    // A filled RedoList shows that a new removal clears it.
    form->RedoList = {5, 6};
    // The clock is ten minutes past the fixed start, and this time becomes the date of today's
    // statistics.
    now = FixedStartTime().addSecs(600);

    // Selected second-first: the history keeps the selected tile first.
    EnterAndClick(b);
    // The second click removes the pair; b was selected first, so it comes first in the history.
    EnterAndClick(a);
    EXPECT_TRUE(form->board.Gone[a] && form->board.Gone[b]);
    EXPECT_TRUE(form->ImgZ[a]->isHidden() && form->TileBody[b]->isHidden());
    EXPECT_EQ(form->MoveHistory, (QVector<std::int32_t>{b, a}));
    EXPECT_TRUE(form->RedoList.isEmpty());
    EXPECT_EQ(form->SelectedSlot, -1);
    // A new character makes the learned string that one character (length 1); a known one leaves
    // the string unchanged (length 2).
    const QString learned = known ? before : QString(character);
    EXPECT_EQ(form->record_.LearnedChars[0], learned);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("HSK1  178:%1").arg(learned.size()));
    // Round 1 with 142 tiles left after one pair.
    EXPECT_EQ(form->Label3->text(), QStringLiteral("1   142"));
    // Today's statistics are written either way.
    EXPECT_EQ(form->record_.DayStats[0][29].count, learned.size());
    EXPECT_DOUBLE_EQ(form->record_.DayStats[0][29].date, ToOleDate(now));
}

INSTANTIATE_TEST_SUITE_P(NewOrKnownCharacter, PairRemoval, testing::Bool());

TEST_F(Play, RemovalWithPinyinAndMeaningCentresThePinyinBelowTheBoard)
{
    form->SettingBoxes[0]->setChecked(true);
    form->SettingBoxes[1]->setChecked(true);
    const FaceNames& faces = form->fonts.faces;
    // Both interface settings run on the same form, and each pass removes a further pair.
    for (const bool chineseUi : {false, true}) {
        SCOPED_TRACE(chineseUi ? "Chinese interface" : "other interface");
        form->ChineseUi = chineseUi;
        const auto [a, b] = FreePair();
        ASSERT_NE(a, -1);
        RemoveByClicks({a, b});
        // At least one pair must remain, because clearing the board empties the panel.
        ASSERT_NE(FreePair().first, -1) << "the test needs pairs left";

        const QString pinyin = form->ImgZ[b]->property("hint").toString();
        EXPECT_EQ(form->Label4->text(), pinyin);
        const QFont font = form->Label4->font();
        // Tahoma for a Chinese interface, otherwise HintFace, or KaitiFace when HintFace is empty.
        EXPECT_EQ(font.family(), chineseUi              ? QStringLiteral("Tahoma")
                                 : faces.HintFace.isEmpty() ? faces.KaitiFace
                                                            : faces.HintFace);
        const int width = QFontMetrics(font).horizontalAdvance(pinyin);
        // After a removal the label is exactly as wide as the measured pinyin, unlike DispHint's
        // fixed width.
        EXPECT_EQ(form->Label4->width(), width);
        EXPECT_EQ(form->Label4->x(), (form->Panel1->width() - width) / 2);
        const int bottom = form->TileBody[80]->y() + form->TileBody[80]->height();
        // The vertical centring uses the font's pixel size in place of the label height.
        EXPECT_EQ(form->Label4->y(), bottom + (form->Panel1->height() - bottom - font.pixelSize()) / 2);
    }
}

TEST_F(Play, PanelAfterRemovalFollowsTheSettings)
{
    struct Case {
        bool pinyin, meaning, traditional;
        const char* shown;
    };
    // Both boxes are needed to show anything. With box 6 (traditional) the text comes from
    // SlotPinyin in place of the face hint.
    const Case cases[] = {
        {true, true, false, "face hint"},
        {true, true, true, "slot pinyin"},
        {true, false, false, ""},
        {false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pinyin << c.meaning << c.traditional);
        const auto [a, b] = FreePair();
        ASSERT_NE(a, -1);
        // The faces of a traditional deal hint the character; the pinyin moves to SlotPinyin.
        form->ImgZ[b]->setProperty("hint", QStringLiteral("face hint"));
        form->SlotPinyin[b] = QStringLiteral("slot pinyin");
        form->SettingBoxes[0]->setChecked(c.pinyin);
        form->SettingBoxes[1]->setChecked(c.meaning);
        form->SettingBoxes[6]->setChecked(c.traditional);
        RemoveByClicks({a, b});
        ASSERT_NE(FreePair().first, -1) << "the test needs pairs left";
        EXPECT_EQ(form->Label4->text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(Play, ClickEndsTheBlinkingHint)
{
    const auto [a, b] = FreePair();
    ASSERT_NE(a, -1);
    // A blinking hint is set up by hand: a pair, a highlighted body with Tag 1, 40 idle seconds
    // and Timer3 running.
    form->board.PairSlotA = a;
    form->board.PairSlotB = b;
    form->TileBody[a]->Tag = 1;
    form->LoadTileBody(form->TileBody[a], TileBodyKind::Highlighted);
    form->IdleSeconds = 40;
    form->Timer3->start();

    Click(143);  // even a click that is ignored
    EXPECT_FALSE(form->Timer3->isActive());
    EXPECT_EQ(form->TileBody[a]->Tag, 0);
    EXPECT_TRUE(Shows(a, TileBodyKind::Normal));
    // Both pair slots are expected back at zero, which the test checks through their sum.
    EXPECT_EQ(form->board.PairSlotA + form->board.PairSlotB, 0);
    EXPECT_EQ(form->IdleSeconds, 0);
}

TEST_F(Play, LastPairClearsTheBoard)
{
    // Only slots 0 and 1 remain, holding the same character, so 142 moves are already in the
    // history.
    KeepOnly({0, 1}, QStringLiteral("一一"));
    ASSERT_EQ(form->MoveHistory.size(), 142);
    form->record_.Rounds = 6;
    form->record_.Fulfilments = 0;

    RemoveByClicks({0, 1});
    EXPECT_EQ(form->MoveHistory.size(), 144);
    // A cleared board shows the round with a line format different from the one used during play.
    EXPECT_EQ(form->Label3->text(), QStringLiteral("7 / 00"));
    EXPECT_TRUE(form->Label4->text().isEmpty());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Label5->isHidden()) << "the rewards are shown";
    EXPECT_EQ(form->record_.Fulfilments, 1);
    // A clear does not beep; a blocked board beeps once.
    EXPECT_EQ(system.beeps, 0);

    // A cleared board cannot be withdrawn.
    form->Image5Click();
    EXPECT_EQ(form->MoveHistory.size(), 144);
    EXPECT_TRUE(form->RedoList.isEmpty());
    EXPECT_TRUE(form->ImgZ[1]->isHidden());
}

TEST_F(Play, BlockedBoardSaysHowManyTilesAreLeft)
{
    // Fourteen tiles remain and exactly one pair among them is free, so removing it leaves 12
    // tiles with no move.
    const std::vector<int> free = FourteenLeftOnePairFree();
    ASSERT_GE(free.size(), 2u);
    form->record_.Rounds = 6;

    RemoveByClicks({free[0], free[1]});
    EXPECT_EQ(form->MoveHistory.size(), 132);
    EXPECT_EQ(form->Label3->text(), QStringLiteral("7   Left: 12"));
    EXPECT_EQ(system.beeps, 1);
    EXPECT_TRUE(form->Label4->text().isEmpty());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(form->Label5->isHidden());
}

}  // namespace
}  // namespace quorvel::test
