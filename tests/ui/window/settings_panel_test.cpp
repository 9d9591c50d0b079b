// The settings panel's wiring: what its boxes and level buttons tell, and what they show.
#include "ui/window/settings_panel.h"

#include "core/board/background_table.h"
#include "core/board/label_contrast.h"
#include "ui/common/picture_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Only a press is sent, with no release, at (3, 3) in the widget's own coordinates; the level
// tests rely on the press alone choosing.
void Press(QWidget* widget, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

TEST(SettingsPanel, ShowsAValueAndGivesItBackWithoutTellingAnyone)
{
    SettingsPanel panel;
    QSignalSpy edited(&panel, &SettingsPanel::settingsEdited);
    const Settings settings{true, false, false, FaceStyle::SimCursive, 4};
    // Show sets the boxes from a value; the spy was made before it, so a count of zero shows Show
    // emits no settingsEdited.
    panel.Show(settings);
    EXPECT_EQ(panel.Value(), settings);
    EXPECT_TRUE(panel.faceBox(FaceStyle::SimCursive)->isChecked());
    EXPECT_FALSE(panel.faceBox(FaceStyle::Kaiti)->isChecked());
    EXPECT_TRUE(panel.levelButton(4)->isChecked());
    EXPECT_EQ(edited.count(), 0);
}

// The four face boxes exclude each other; clicking the checked one keeps it checked.
TEST(SettingsPanel, FaceBoxesExcludeEachOther)
{
    struct Case {
        FaceStyle checked, clicked;
    };
    // The second case clicks the box that is already checked: it stays checked and still tells the
    // value once.
    const Case cases[] = {{FaceStyle::Kaiti, FaceStyle::SimCursive},
                          {FaceStyle::SimCursive, FaceStyle::SimCursive},
                          {FaceStyle::SimHei, FaceStyle::Traditional},
                          {FaceStyle::Traditional, FaceStyle::Kaiti}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.checked) << " checked, " << int(c.clicked) << " clicked");
        SettingsPanel panel;
        panel.Show(Settings{false, true, true, c.checked, 0});
        // The spy is made after Show so it counts only the click.
        QSignalSpy edited(&panel, &SettingsPanel::settingsEdited);
        panel.faceBox(c.clicked)->click();
        for (FaceStyle face : {FaceStyle::Kaiti, FaceStyle::SimHei, FaceStyle::SimCursive, FaceStyle::Traditional})
            EXPECT_EQ(panel.faceBox(face)->isChecked(), face == c.clicked) << int(face);
        ASSERT_EQ(edited.count(), 1);
        // The signal's first argument carries the whole Settings value, not just the face.
        const Settings told = edited.at(0).at(0).value<Settings>();
        EXPECT_EQ(told.face, c.clicked);
        EXPECT_TRUE(told.meaning && told.voice && !told.pinyin) << "the other settings stay";
    }
}

TEST(SettingsPanel, EachBoxTellsTheWholeValue)
{
    SettingsPanel panel;
    panel.Show(Settings{});
    QSignalSpy edited(&panel, &SettingsPanel::settingsEdited);
    panel.pinyinBox()->click();
    panel.meaningBox()->click();
    panel.voiceBox()->click();
    ASSERT_EQ(edited.count(), 3);
    // Each click flips one box, so for the third signal to read pinyin on, meaning on and voice
    // off, Settings{} must start with pinyin and meaning off and voice on.
    EXPECT_EQ(edited.at(2).at(0).value<Settings>(), (Settings{true, true, false, FaceStyle::Kaiti, 0}));
}

// A press of any button on a level button chooses that level at once; a press elsewhere on the
// panel chooses nothing.
TEST(SettingsPanel, AnyButtonOnALevelChoosesIt)
{
    SettingsPanel panel;
    panel.Show(Settings{});
    QSignalSpy chosen(&panel, &SettingsPanel::levelChosen);
    struct Case {
        int level;
        Qt::MouseButton button;
    };
    // Left, right and middle buttons each choose; the last case goes back to level 0.
    const Case cases[] = {{1, Qt::LeftButton}, {2, Qt::RightButton}, {5, Qt::MiddleButton}, {0, Qt::LeftButton}};
    for (const Case& c : cases) {
        Press(panel.levelButton(c.level), c.button);
        ASSERT_FALSE(chosen.isEmpty());
        // takeLast empties the spy again only if each press emitted one signal, which the final
        // isEmpty check depends on.
        EXPECT_EQ(chosen.takeLast().at(0).toInt(), c.level);
        EXPECT_TRUE(panel.levelButton(c.level)->isChecked());
        EXPECT_EQ(panel.Value().level, c.level);
    }
    // sendEvent delivers to the panel itself, not to a child under (3, 3), so no level button sees
    // this press.
    Press(&panel, Qt::LeftButton);
    EXPECT_TRUE(chosen.isEmpty());
}

// The faces and the levels are two choices of one each: choosing a face leaves the level as it was.
TEST(SettingsPanel, FacesAndLevelsAreSeparateRadioChoices)
{
    SettingsPanel panel;
    // Both groups start with a check, Kaiti and level 3, so a click in one group can be seen not
    // to clear the other.
    panel.Show(Settings{false, false, false, FaceStyle::Kaiti, 3});
    panel.faceBox(FaceStyle::Traditional)->click();
    EXPECT_TRUE(panel.faceBox(FaceStyle::Traditional)->isChecked());
    EXPECT_TRUE(panel.levelButton(3)->isChecked()) << "a face took the level's check";
    Press(panel.levelButton(1), Qt::LeftButton);
    EXPECT_TRUE(panel.faceBox(FaceStyle::Traditional)->isChecked()) << "a level took the face's check";
    EXPECT_EQ(panel.Value(), (Settings{false, false, false, FaceStyle::Traditional, 1}));
}

// Packs a colour's red, green and blue for ColourValue; alpha is dropped.
std::uint32_t Value(const QColor& c) { return ColourValue(c.red(), c.green(), c.blue()); }

// Every caption of the panel against the panel's ground, as the player sees it.
TEST(SettingsPanel, CaptionsReachFourAndAHalfToOne)
{
    SettingsPanel panel;
    // The ground for every caption is the panel's Window colour.
    const std::uint32_t ground = Value(panel.palette().color(QPalette::Window));
    // The panel itself is in the list, so its own WindowText colour is measured too.
    QList<QWidget*> captions{&panel, panel.pinyinBox(), panel.meaningBox(), panel.voiceBox(), panel.toneColoursBox(),
                             panel.reviewBox(), panel.newGameCaption()};
    for (FaceStyle face : {FaceStyle::Kaiti, FaceStyle::SimHei, FaceStyle::SimCursive, FaceStyle::Traditional})
        captions << panel.faceBox(face);
    for (int level = 0; level < 6; ++level)
        captions << panel.levelButton(level);
    for (QWidget* caption : captions) {
        SCOPED_TRACE(caption->metaObject()->className());
        // Each widget's own palette gives its text colour, since a widget may set one of its own.
        const QColor text = caption->palette().color(QPalette::WindowText);
        EXPECT_GE(ContrastRatio(Value(text), ground), 4.5) << text.name().toStdString();
    }
}

TEST(SettingsPanel, TheNewGameButtonHasACaptionThatDealsToo)
{
    SettingsPanel panel;
    QSignalSpy asked(&panel, &SettingsPanel::newGameRequested);
    ASSERT_NE(panel.newGameCaption(), nullptr);
    EXPECT_EQ(panel.newGameCaption()->text(), "New game");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The caption is sized so (3, 3) lies inside it; the press and release land there and should
    // ask for one new game.
    panel.newGameCaption()->resize(60, 20);
    QApplication::sendEvent(panel.newGameCaption(), &press);
    QApplication::sendEvent(panel.newGameCaption(), &release);
    EXPECT_EQ(asked.count(), 1);
}

}  // namespace
}  // namespace quorvel
