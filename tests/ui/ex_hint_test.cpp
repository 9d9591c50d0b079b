/*
 * Checks how tooltips get their font. TExHint::Face takes its first face unless that one is empty.
 * TExHint::Font and InstallExHint give the chosen face three points above the standard size.
 * InstallExHint with its first argument true returns false and leaves the tooltip font alone.
 */
#include "mahjong/ex_hint.h"

#include <QFontInfo>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Puts the application's tooltip font back after each case.
class ExHintTest : public ::testing::Test {
protected:
    void TearDown() override { QToolTip::setFont(saved_); }
    // Taken when the fixture is built, before a case changes the application-wide tooltip font.
    QFont saved_ = QToolTip::font();
};

}  // namespace

TEST_F(ExHintTest, HintFaceFirstThenKaiti)
{
    EXPECT_EQ(TExHint::Face("SimSun", "KaiTi"), "SimSun");
    EXPECT_EQ(TExHint::Face("", "KaiTi"), "KaiTi");
}

TEST_F(ExHintTest, TooltipsTakeTheChineseFaceThreePointsLarger)
{
    QFont standard = QToolTip::font();
    standard.setPointSizeF(9);
    QToolTip::setFont(standard);
    ASSERT_TRUE(InstallExHint(false, "", "LXGW WenKai"));
    const QFont now = QToolTip::font();
    EXPECT_EQ(now.families().value(0), "LXGW WenKai");
    // The 9-point standard set above, plus three.
    EXPECT_DOUBLE_EQ(now.pointSizeF(), 12.0);
}

TEST_F(ExHintTest, APixelSizedStandardFontGrowsByThreePoints)
{
    QFont standard("DejaVu Sans");
    standard.setPixelSize(16);
    const QFont game = TExHint::Font(standard, "SimSun", "KaiTi");
    EXPECT_EQ(game.families().value(0), "SimSun");
    EXPECT_NEAR(game.pointSizeF(), QFontInfo(standard).pointSizeF() + 3, 0.01);
}

TEST_F(ExHintTest, ChineseInterfaceKeepsTheStandardTooltip)
{
    const QFont before = QToolTip::font();
    EXPECT_FALSE(InstallExHint(true, "SimSun", "KaiTi"));
    EXPECT_EQ(QToolTip::font(), before);
}
