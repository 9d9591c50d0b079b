#include "core/layout/hint_layout.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(HintPanelFit, StartingHeightFromClientHeightAndLength)
{
    int calls = 0;
    const HintPanelSize size = FitHintPanel(660, 1351, 100, 40, [&](std::int32_t) {
        ++calls;
        return 10;
    });
    EXPECT_EQ(size.fontHeight, 19);  // 660 div 33 - 40 div 38
    EXPECT_EQ(size.width, 851);      // 1351 - 5 x 100
    EXPECT_EQ(calls, 1);
}

TEST(HintPanelFit, ShrinksUntilTheTextFitsThenAddsOne)
{
    // Limit 500 x 20 div 11 = 909: a text 100 pixels per unit of height first fits at 9.
    std::vector<std::int32_t> asked;
    const HintPanelSize size = FitHintPanel(660, 1000, 100, 40, [&](std::int32_t height) {
        asked.push_back(height);
        return 100 * height;
    });
    EXPECT_EQ(size.width, 500);
    EXPECT_EQ(size.fontHeight, 10);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), 19);
    EXPECT_EQ(asked.back(), 9);
}

TEST(HintPanelFit, FitsExactlyAtTheLimit)
{
    // 909 is not wider than the limit: no shrinking.
    const HintPanelSize size = FitHintPanel(660, 1000, 100, 40, [](std::int32_t) { return 909; });
    EXPECT_EQ(size.fontHeight, 19);
}

TEST(HintPanelFit, NarrowPanelCannotHang)
{
    // Logo so wide the label has no width: nothing ever fits; the search stops at height 1.
    const HintPanelSize size = FitHintPanel(660, 400, 100, 10, [](std::int32_t height) { return height; });
    EXPECT_EQ(size.width, -100);
    EXPECT_EQ(size.fontHeight, 2);
    // A very long text on a low window never starts below height 1.
    EXPECT_EQ(FitHintPanel(200, 1000, 10, 2000, [](std::int32_t) { return 0; }).fontHeight, 1);
}

TEST(HintPanelFace, ChoosesByInterfaceAndIdeographs)
{
    const QString hint = QStringLiteral("SimSun");
    const QString kaiti = QStringLiteral("KaiTi");
    const QString current = QStringLiteral("Current");
    const QString latin = QStringLiteral("to learn; to study");
    const QString mixed = QStringLiteral("study (学习)");
    const QString belowIdeographs = QString(QChar(0x4DFF));
    struct Case {
        const char* name;
        QString text;
        bool chineseUi;
        QString hintFace;
        QString expected;
    };
    const Case cases[] = {
        {"latin", latin, false, hint, QStringLiteral("Tahoma")},
        {"one ideograph", mixed, false, hint, hint},
        {"no hint face", mixed, false, QString(), kaiti},
        {"U+4DFF is not an ideograph", belowIdeographs, false, hint, QStringLiteral("Tahoma")},
        {"chinese interface", mixed, true, hint, QStringLiteral("Tahoma")},
        {"chinese interface, 999 characters", QString(999, QChar('a')), true, hint, current},
        {"long latin text", QString(1200, QChar('a')), false, hint, QStringLiteral("Tahoma")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HintPanelFace(c.text, c.chineseUi, c.hintFace, kaiti, current), c.expected) << c.name;
}

TEST(HintPanelPlace, CentresAndTruncatesTowardZero)
{
    EXPECT_EQ(HintPanelTop(600, 760, 40), 660);
    EXPECT_EQ(HintPanelTop(600, 600, 5), 598);  // -5 div 2 is -2
    EXPECT_EQ(HintPanelLeft(1353, 851), 251);
    EXPECT_EQ(HintPanelLeft(800, 851), -25);
}

}  // namespace
}  // namespace quorvel
