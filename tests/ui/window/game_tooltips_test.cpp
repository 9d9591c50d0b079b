/*
 * Tests for the game's tooltip font and the pinyin tip's place. They check that the hint face is
 * taken before the Kaiti face, that the font is three points larger than the standard tooltip
 * font, and that a Chinese interface keeps the standard tooltip. They also check that the tip sits
 * beside the tile, inside the screen. The fixture puts back the application-wide tooltip font, so
 * no case affects another.
 */
#include "ui/window/game_tooltips.h"

#include <QFontInfo>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Puts the application's tooltip font back after each case.
class GameTooltipsTest : public ::testing::Test {
protected:
    void TearDown() override { QToolTip::setFont(saved_); }
    // Taken when the fixture is built, before the case changes anything.
    QFont saved_ = QToolTip::font();
};

}  // namespace

TEST_F(GameTooltipsTest, HintFaceFirstThenKaiti)
{
    EXPECT_EQ(TooltipFace("SimSun", "KaiTi"), "SimSun");
    EXPECT_EQ(TooltipFace("", "KaiTi"), "KaiTi");
}

TEST_F(GameTooltipsTest, TooltipsTakeTheChineseFaceThreePointsLarger)
{
    QFont standard = QToolTip::font();
    standard.setPointSizeF(9);
    QToolTip::setFont(standard);
    // It returns true when it installs the font; with an empty hint face it takes the Kaiti face.
    ASSERT_TRUE(InstallGameTooltips(false, "", "LXGW WenKai"));
    const QFont now = QToolTip::font();
    EXPECT_EQ(now.families().value(0), "LXGW WenKai");
    // Nine points plus three gives twelve.
    EXPECT_DOUBLE_EQ(now.pointSizeF(), 12.0);
}

TEST_F(GameTooltipsTest, APixelSizedStandardFontGrowsByThreePoints)
{
    QFont standard("DejaVu Sans");
    standard.setPixelSize(16);
    const QFont game = TooltipFont(standard, "SimSun", "KaiTi");
    EXPECT_EQ(game.families().value(0), "SimSun");
    // A pixel-sized font has no point size of its own, so QFontInfo supplies the standard size
    // that the three points are added to.
    EXPECT_NEAR(game.pointSizeF(), QFontInfo(standard).pointSizeF() + 3, 0.01);
}

TEST_F(GameTooltipsTest, ChineseInterfaceKeepsTheStandardTooltip)
{
    const QFont before = QToolTip::font();
    EXPECT_FALSE(InstallGameTooltips(true, "SimSun", "KaiTi"));
    EXPECT_EQ(QToolTip::font(), before);
}

TEST(PinyinTipPlace, BesideTheTileNeverOverItsFace)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize tip(60, 30);
    const struct {
        QRect tile;
        QPoint place;
        const char* what;
    } cases[] = {
        {QRect(100, 200, 50, 64), QPoint(154, 216), "right of the tile, level with its middle"},
        {QRect(1850, 200, 50, 64), QPoint(1786, 216), "left of it where the screen ends"},
        {QRect(100, 1060, 50, 20), QPoint(154, 1050), "kept above the screen's bottom"},
        {QRect(100, -10, 50, 20), QPoint(154, 0), "kept below the screen's top"},
    };
    // Worked through for the first tile: its right edge is at 150, so x = 154, and its centre row
    // is 231, so y = 231 - 15 = 216. At the screen's right, x = 1850 - 60 - 4 = 1786. At the
    // bottom, y = 1080 - 30 = 1050. At the top, y is kept at 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint place = PinyinTipPlace(c.tile, tip, screen);
        EXPECT_EQ(place, c.place);
        // Whatever the clamping does, the tip never covers the tile it explains.
        EXPECT_FALSE(QRect(place, tip).intersects(c.tile));
    }
}
