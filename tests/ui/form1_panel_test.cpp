// The character panel below the board and the settings panel: font boxes and level choice.
#include "play_fixture.h"

#include "comm/model/container_layout.h"

#include <QFontMetrics>

namespace quorvel::test {
namespace {

using Panels = PlayForm;

// Bottom edge of TileBody[80], taken as the top of the free strip below the board; the tests
// expect the label to be centred vertically between this edge and the bottom of Panel1.
int Label4Bottom(const TForm1& form) { return form.TileBody[80]->y() + form.TileBody[80]->height(); }

TEST_F(Panels, DispHintStartsFromTheClientHeightAndCentresBelowTheBoard)
{
    // Fixing the height at 660 makes the starting pixel size depend only on the height and the
    // text length, and the expected 19 shows that a 40-character text needs no shrinking.
    form->setFixedSize(form->width(), 660);
    form->Label4->setText(QString(40, QLatin1Char('a')));
    form->DispHint();
    const QFont font = form->Label4->font();
    EXPECT_EQ(font.pixelSize(), 19);  // 660 div 33 - 40 div 38
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
    // The label is given the window width less five Image1 widths, however short the text is.
    EXPECT_EQ(form->Label4->width(), form->width() - 5 * form->Image1->width());
    EXPECT_EQ(form->Label4->x(), (form->Panel1->width() - form->Label4->width()) / 2);
    const int b = Label4Bottom(*form);
    // With bottom b, the label sits halfway in what remains below the board: y = b + (Panel1
    // height - b - label height) / 2.
    EXPECT_EQ(form->Label4->y(), b + (form->Panel1->height() - b - form->Label4->height()) / 2);
}

TEST_F(Panels, DispHintShrinksALongTextUntilItFitsThenAddsOne)
{
    form->setFixedSize(form->width(), 660);
    // 600 wide characters are far too long for the starting height, so the shrinking loop has to
    // run.
    const QString text = QString(600, QLatin1Char('m'));
    form->Label4->setText(text);
    form->DispHint();
    const QFont font = form->Label4->font();
    // The text may take 20/11 of the label width before it counts as not fitting; for example, a
    // 550 px label allows 1000 px of text.
    const int limit = form->Label4->width() * 20 / 11;
    // Measures the text with the chosen face at any pixel size, so both sides of the stopping
    // point can be checked.
    auto widthAt = [&](int height) {
        QFont f = font;
        f.setPixelSize(height);
        return QFontMetrics(f).horizontalAdvance(text);
    };
    // The starting height is 660/33 - 600/38 = 20 - 15 = 5 in integer division, and the chosen
    // size must lie below it.
    ASSERT_LT(font.pixelSize(), 660 / 33 - 600 / 38) << "the text must not fit at the first height";
    // The loop stops at the first height that fits and then adds one, so the size just below the
    // result fits and the result itself overflows the limit.
    EXPECT_LE(widthAt(font.pixelSize() - 1), limit);
    EXPECT_GT(widthAt(font.pixelSize()), limit);
}

TEST_F(Panels, DispHintChoosesTheFaceByIdeographs)
{
    struct Case {
        const char* what;
        QString text;
        bool chineseUi;
        QString face;
    };
    // The ideograph face is HintFace, or KaitiFace when HintFace is empty.
    const QString chinese = form->fonts.faces.HintFace.isEmpty() ? form->fonts.faces.KaitiFace : form->fonts.faces.HintFace;
    ASSERT_FALSE(chinese.isEmpty());
    // Latin text keeps Tahoma, and one ideograph is enough to switch to the Chinese face. A
    // Chinese interface keeps Tahoma even when the text has ideographs.
    const Case cases[] = {
        {"latin", QStringLiteral("to learn; to study"), false, QStringLiteral("Tahoma")},
        {"one ideograph", QStringLiteral("study (学)"), false, chinese},
        {"chinese interface", QStringLiteral("study (学)"), true, QStringLiteral("Tahoma")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ChineseUi is set before every DispHint because the face choice reads it.
        form->ChineseUi = c.chineseUi;
        form->Label4->setText(c.text);
        form->DispHint();
        EXPECT_EQ(form->Label4->font().family(), c.face);
    }
}

TEST_F(Panels, DispHintLeavesAnEmptyPanelAlone)
{
    form->Label4->setText(QStringLiteral("to learn"));
    form->DispHint();
    const QFont font = form->Label4->font();
    const QRect place = form->Label4->geometry();
    form->Label4->clear();
    // The new height would give a different starting size (500/33 = 15), so the unchanged font
    // proves that DispHint does nothing for an empty label.
    form->setFixedSize(form->width(), 500);
    form->DispHint();
    EXPECT_EQ(form->Label4->font(), font);
    EXPECT_EQ(form->Label4->geometry(), place);
}

TEST_F(Panels, SettingsPanelOpensFromItsButtonAndClosesOnTheBoard)
{
    form->Image2Click();
    EXPECT_FALSE(form->GroupBox1->isHidden());
    EXPECT_TRUE(form->Image2->isHidden());
    // A mouse entering Image8 counts as returning to the board: the settings panel hides and its
    // button shows again.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(form->Image8, &enter);
    EXPECT_TRUE(form->GroupBox1->isHidden());
    EXPECT_FALSE(form->Image2->isHidden());
}

TEST_F(Panels, FontBoxesExcludeEachOtherAndApplyAtTheNextDeal)
{
    struct Case {
        int checked, clicked;
    };
    // The cases include clicking the box that is already checked ({5,5} and {3,3}), which must
    // stay checked rather than toggle off.
    const Case cases[] = {{3, 5}, {5, 5}, {4, 6}, {6, 3}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.checked << " checked, box " << c.clicked << " clicked");
        for (int i = 3; i <= 6; ++i)
            form->SettingBoxes[i]->setChecked(i == c.checked);
        form->SettingBoxes[c.clicked]->click();
        for (int i = 3; i <= 6; ++i)
            EXPECT_EQ(form->SettingBoxes[i]->isChecked(), i == c.clicked) << "box " << i;
    }

    // The test deals once with box 3, so the faces carry that box's family before box 5 is
    // clicked.
    for (int i = 3; i <= 6; ++i)
        form->SettingBoxes[i]->setChecked(i == 3);
    form->Dice(form->Image3);
    const QString kaiti = form->faceFont.family();
    // If the two families were equal, the checks after the click could not tell whether the font
    // changed.
    ASSERT_NE(kaiti, form->fonts.faces.SimCursiveFace);
    form->SettingBoxes[5]->click();
    EXPECT_EQ(form->faceFont.family(), kaiti) << "the faces keep their font until the next deal";
    // Only a new deal applies the font of the newly checked box.
    form->Dice(form->Image3);
    EXPECT_EQ(form->faceFont.family(), form->fonts.faces.SimCursiveFace);
    // Boxes 0 and 1 stay unchecked and box 2 stays checked, so the font boxes exclude only one
    // another.
    for (bool box : {form->SettingBoxes[0]->isChecked(), form->SettingBoxes[1]->isChecked()})
        EXPECT_FALSE(box) << "the font boxes leave the other settings alone";
    EXPECT_TRUE(form->SettingBoxes[2]->isChecked());
}

TEST_F(Panels, AnyButtonOnALevelDealsThatLevel)
{
    struct Case {
        int level;
        Qt::MouseButton button;
    };
    // Every mouse button is tried, and level 0 is the level already current, so choosing it again
    // must deal again too.
    const Case cases[] = {{1, Qt::LeftButton}, {2, Qt::RightButton}, {5, Qt::MiddleButton}, {0, Qt::LeftButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "HSK" << c.level + 1);
        // Removing one pair first leaves two entries in MoveHistory, so an emptied history after
        // the press proves a new deal.
        RemoveByClicks(FreePair());
        ASSERT_EQ(form->MoveHistory.size(), 2);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), c.button, c.button, Qt::NoModifier);
        QApplication::sendEvent(form->LevelButtons[c.level], &press);

        // The offset is the sum of the sizes of every lower level; for level 2 it is
        // kLevelSizes[0] + kLevelSizes[1], and for level 0 it is 0.
        int offset = 0;
        for (int i = 0; i < c.level; ++i)
            offset += container::kLevelSizes[i];
        EXPECT_EQ(form->CurrentLevel, c.level);
        EXPECT_EQ(form->LevelCharOffset, offset);
        EXPECT_TRUE(form->LevelButtons[c.level]->isChecked());
        // Label2 reads "HSK", the level number, two spaces, the level size, a colon and the count
        // of learned characters of that level.
        EXPECT_EQ(form->Label2->text(), QStringLiteral("HSK%1  %2:%3")
                                            .arg(c.level + 1)
                                            .arg(container::kLevelSizes[c.level])
                                            .arg(form->record_.LearnedChars[c.level].size()));
        EXPECT_TRUE(form->MoveHistory.isEmpty()) << "a new deal";
        const QString line = form->data.LevelChars[c.level];
        // Every one of the 144 slots must hold a character from the chosen level's line.
        for (int k = 0; k < 144; ++k)
            ASSERT_TRUE(line.contains(form->board.SlotChar[k])) << "slot " << k;
    }
}

TEST_F(Panels, LevelChoiceNeedsALevelButton)
{
    RemoveByClicks(FreePair());
    form->GroupBox1MouseDown(form->LevelButtons[0]);  // the selected level again: a new deal
    EXPECT_TRUE(form->MoveHistory.isEmpty());
    EXPECT_EQ(form->LevelCharOffset, 0);

    // A second pair is removed so that an ignored press can be told apart from a deal.
    RemoveByClicks(FreePair());
    const QString line = form->Label2->text();
    form->GroupBox1MouseDown(form->GroupBox1);  // the empty area of the panel
    // A press on the panel itself keeps both history entries, the level and the label.
    EXPECT_EQ(form->MoveHistory.size(), 2);
    EXPECT_EQ(form->CurrentLevel, 0);
    EXPECT_EQ(form->Label2->text(), line);
}

}  // namespace
}  // namespace quorvel::test
