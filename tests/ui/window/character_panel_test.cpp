// The character panel below the board: the font height it fits a text at, its face, its place.
#include "ui/window/character_panel.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// A window of the 1920 x 1080 layout's width, 660 high, with the board ending at 500.
CharacterPanel::Area SmallWindow()
{
    CharacterPanel::Area area;
    // The board ends at areaTop 500, which leaves 660 - 500 = 160 pixels below it for the panel.
    area.windowWidth = 1351;
    area.windowHeight = 660;
    area.logoWidth = 64;
    area.areaWidth = 1351;
    area.areaTop = 500;
    area.areaBottom = 660;
    return area;
}

class CharacterPanelTest : public ::testing::Test {
protected:
    // parent is declared before panel, so it is built first and can take the panel as its child.
    CharacterPanelTest() : panel(&parent)
    {
        parent.resize(1351, 660);
        // Tahoma at 11 pixels is the panel's own face; Latin text keeps it, and the face cases
        // below expect it.
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(11);
        panel.setFont(tahoma);
        // The interface is not Chinese, and the panel has a hint face and a Kaiti face; the face
        // test changes these for each case.
        panel.SetFaces(false, QStringLiteral("HintFace"), QStringLiteral("KaitiFace"));
    }
    QWidget parent;
    CharacterPanel panel;
};

TEST_F(CharacterPanelTest, StartsFromTheWindowHeightAndCentresBelowTheBoard)
{
    const CharacterPanel::Area area = SmallWindow();
    panel.Explain(QString(40, QLatin1Char('a')), area);
    // Worked through: 660 / 33 = 20 and 40 / 38 = 1, so the first height is 20 - 1 = 19, and the
    // 40-letter text keeps it.
    EXPECT_EQ(panel.font().pixelSize(), 19);  // 660 div 33 - 40 div 38
    EXPECT_EQ(panel.font().family(), QStringLiteral("Tahoma"));
    // 1351 - 5 * 64 = 1031 pixels wide.
    EXPECT_EQ(panel.width(), area.windowWidth - 5 * area.logoWidth);
    // Centred across the area: (1351 - 1031) / 2 = 160.
    EXPECT_EQ(panel.x(), (area.areaWidth - panel.width()) / 2);
    EXPECT_EQ(panel.y(), area.areaTop + (area.areaBottom - area.areaTop - panel.height()) / 2);
}

TEST_F(CharacterPanelTest, ShrinksALongTextUntilItFitsThenAddsOne)
{
    const QString text = QString(600, QLatin1Char('m'));
    panel.Explain(text, SmallWindow());
    const QFont font = panel.font();
    // Integer arithmetic: for example, a width of 1031 gives 20620 / 11 = 1874 pixels as the
    // widest the text may run.
    const int limit = panel.width() * 20 / 11;
    auto widthAt = [&](int height) {
        QFont f = font;
        f.setPixelSize(height);
        return QFontMetrics(f).horizontalAdvance(text);
    };
    // The first height here would be 660 / 33 - 600 / 38 = 20 - 15 = 5; ending below it proves
    // that the shrinking ran.
    ASSERT_LT(font.pixelSize(), 660 / 33 - 600 / 38) << "the text must not fit at the first height";
    // One pixel below the chosen height the text fits, and at the chosen height it overflows. The
    // panel therefore stops at the last fitting height and then adds one.
    EXPECT_LE(widthAt(font.pixelSize() - 1), limit);
    EXPECT_GT(widthAt(font.pixelSize()), limit);
}

TEST_F(CharacterPanelTest, ChoosesTheFaceByIdeographs)
{
    struct Case {
        const char* what;
        QString text;
        bool chineseUi;
        QString hintFace;
        QString face;
    };
    // Latin text keeps Tahoma. One ideograph brings the hint face. With no hint face it falls back
    // to Kaiti. A Chinese interface keeps Tahoma even with ideographs.
    const Case cases[] = {
        {"latin", QStringLiteral("to learn; to study"), false, QStringLiteral("HintFace"), QStringLiteral("Tahoma")},
        {"one ideograph", QStringLiteral("study (学)"), false, QStringLiteral("HintFace"), QStringLiteral("HintFace")},
        {"no hint face", QStringLiteral("study (学)"), false, QString(), QStringLiteral("KaitiFace")},
        {"chinese interface", QStringLiteral("study (学)"), true, QStringLiteral("HintFace"), QStringLiteral("Tahoma")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The faces are set again before each Explain, and the font family is read right after it.
        panel.SetFaces(c.chineseUi, c.hintFace, QStringLiteral("KaitiFace"));
        panel.Explain(c.text, SmallWindow());
        EXPECT_EQ(panel.font().family(), c.face);
    }
}

TEST_F(CharacterPanelTest, AnEmptyTextLeavesFontAndPlaceAlone)
{
    panel.Explain(QStringLiteral("to learn"), SmallWindow());
    const QFont font = panel.font();
    const QRect place = panel.geometry();
    CharacterPanel::Area lower = SmallWindow();
    // A 500-high window would give a different first height (500 / 33 = 15). An unchanged font
    // therefore shows that an empty text skips the fitting altogether.
    lower.windowHeight = 500;
    panel.Explain(QString(), lower);
    EXPECT_TRUE(panel.text().isEmpty());
    EXPECT_EQ(panel.font(), font);
    EXPECT_EQ(panel.geometry(), place);
}

TEST_F(CharacterPanelTest, RemovedPinyinIsCentredAtItsOwnWidthInTheHintFace)
{
    panel.Explain(QStringLiteral("to learn"), SmallWindow());
    const int pixels = panel.font().pixelSize();
    panel.ShowRemovedPinyin(QStringLiteral("xué"), SmallWindow());
    const QFont font = panel.font();
    EXPECT_EQ(font.family(), QStringLiteral("HintFace"));
    EXPECT_EQ(font.pixelSize(), pixels) << "the pinyin keeps the panel's height";
    const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("xué"));
    EXPECT_EQ(panel.width(), width);
    // Centred across the 1351-pixel area at the pinyin's own width, not at the panel's earlier
    // width.
    EXPECT_EQ(panel.x(), (1351 - width) / 2);
    // The 160 is the space below the board, 660 - 500, and the pinyin is centred in it.
    EXPECT_EQ(panel.y(), 500 + (160 - pixels) / 2);
}

}  // namespace
}  // namespace quorvel
