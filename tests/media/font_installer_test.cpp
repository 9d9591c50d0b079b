/*
 * Checks that the font installer adds application fonts only for the faces a given system list
 * lacks, picks the face names to use, reports failures through one message box, and releases its
 * fonts without touching later ones. Each fixture test starts with the test font uninstalled and
 * every one of the four blocks holding that same font. So whether its family shows in the font
 * database tells whether any block was installed. Tests must release what they install, or the
 * next SetUp fails.
 */
#include "media/font_installer.h"
#include "media/system_fonts.h"
#include "glyph_test_font.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

const QString kTestFamily = kGlyphTestFamily;

bool TestFamilyInstalled()
{
    return QFontDatabase::families().contains(kTestFamily);
}

struct BoxCall {
    QString caption;
    QString text;
};

class FontInstallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        font = GlyphTestFontData();
        ASSERT_FALSE(font.isEmpty()) << "tests/data/glyph_test.ttf not found";
        // A leftover installation would make TestFamilyInstalled true before anything runs, so
        // every later check of it would be meaningless.
        ASSERT_FALSE(TestFamilyInstalled()) << "another test left the test font installed";
        blocks.fill(font);
    }

    FontInstallation Install(const QStringList& system)
    {
        // The callback records each box instead of showing it, so tests can count the calls and
        // compare their exact caption and text.
        return InstallFonts(blocks, system, [this](const QString& caption, const QString& text) {
            boxes.push_back({caption, text});
        });
    }

    QByteArray font;
    std::array<QByteArray, 4> blocks;
    std::vector<BoxCall> boxes;
};

}  // namespace

TEST_F(FontInstallerTest, InstallsExactlyTheFontsTheSystemLacks)
{
    struct Case {
        const char* what;
        QStringList system;
        std::array<bool, 4> installed;
        QString kaitiFace;
        QString windowFontFace;
    };
    // The expectations tie block 1 to a missing Kaiti face, block 2 to a missing JDMEIHEIJ, and
    // blocks 3 and 4 to missing MSXINGKAIJ and JDJZHUANF. A system Kaiti face, such as simkai, is
    // used under its own name for both KaitiFace and windowFontFace.
    const std::vector<Case> cases{
        {"a system KaiTi and all three special faces: nothing installed",
         {"KaiTi", "JDMEIHEIJ", "MSXINGKAIJ", "JDJZHUANF"}, {false, false, false, false}, "kaiti", "kaiti"},
        {"no Kaiti face: FontBlock 1 installed and addressed as KaiTi", {"JDMEIHEIJ", "MSXINGKAIJ", "JDJZHUANF"},
         {true, false, false, false}, "KaiTi", "Simsun"},
        {"the Hei face only: FontBlocks 3 and 4", {"simkai", "JDMEIHEIJ"}, {false, false, true, true}, "simkai",
         "simkai"},
        {"a bare system: all four", {"DejaVu Sans"}, {true, true, true, true}, "KaiTi", "Simsun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        FontInstallation fonts = Install(c.system);
        bool anyInstalled = false;
        for (int k = 0; k < 4; ++k) {
            if (c.installed[k]) {
                EXPECT_GT(fonts.handles[k], kFontNotAttempted) << "FontBlock " << k + 1;
                anyInstalled = true;
            } else {
                EXPECT_EQ(fonts.handles[k], kFontNotAttempted) << "FontBlock " << k + 1;
            }
        }
        EXPECT_EQ(fonts.faces.KaitiFace, c.kaitiFace);
        EXPECT_EQ(fonts.windowFontFace, c.windowFontFace);
        // TraditionalFace stays JDJZHUANF whether that face came from the system or from a block.
        EXPECT_EQ(fonts.faces.TraditionalFace, "JDJZHUANF");
        EXPECT_TRUE(boxes.empty());
        // All blocks hold the same family, so it is installed exactly when at least one block was.
        EXPECT_EQ(TestFamilyInstalled(), anyInstalled);

        ReleaseFonts(fonts.handles);
        EXPECT_FALSE(TestFamilyInstalled()) << "released fonts must be gone";
        // After release, every handle is reset to the same value whatever it held. This is what
        // lets a stale second release do nothing.
        EXPECT_EQ(fonts.handles, (FontHandles{9, 9, 9, 9}));
    }
}

TEST_F(FontInstallerTest, FailuresShowOneBoxWithTheGamesText)
{
    // Two different failures, bad data and an empty block, must still produce a single box between
    // them.
    blocks[0] = QByteArray("not a font at all");
    blocks[2] = QByteArray();  // the container ended before this font
    FontInstallation fonts = Install({"DejaVu Sans"});

    EXPECT_EQ(fonts.handles[0], kFontFailed);
    EXPECT_GT(fonts.handles[1], kFontNotAttempted);
    EXPECT_EQ(fonts.handles[2], kFontFailed);
    EXPECT_GT(fonts.handles[3], kFontNotAttempted);
    // Without a working block 1, the Kaiti face stays Simsun, the same value windowFontFace takes
    // when block 1 is installed.
    EXPECT_EQ(fonts.faces.KaitiFace, "Simsun") << "a failed FontBlock 1 leaves the fallback face";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, " Chinese Font installation failed! ");
    EXPECT_EQ(boxes[0].text, QString(" Some major Chinese fonts will not be selectable. ") + QChar(13)
                                 + " The game will not be as beautiful as it shold be.");

    ReleaseFonts(fonts.handles);
    EXPECT_FALSE(TestFamilyInstalled());
}

TEST_F(FontInstallerTest, HintFaceComesFromTheSystemList)
{
    for (const auto& [system, hint] : std::vector<std::pair<QStringList, QString>>{
             {{"SIMSUN", "KaiTi", "JDMEIHEIJ", "MSXINGKAIJ", "JDJZHUANF"}, "SimSun"},
             {{"KaiTi", "JDMEIHEIJ", "MSXINGKAIJ", "JDJZHUANF"}, ""}}) {
        FontInstallation fonts = Install(system);
        EXPECT_EQ(fonts.faces.HintFace, hint) << system.join(',').toStdString();
        ReleaseFonts(fonts.handles);
    }
}

TEST_F(FontInstallerTest, ReleasingTwiceLeavesLaterFontsAlone)
{
    FontInstallation first = Install({});
    ReleaseFonts(first.handles);
    // Qt hands the freed ids out again; a stale second release must not remove the new fonts.
    FontInstallation second = Install({});
    // first.handles were reset by the release above, so this call must leave the ids Qt reused for
    // the second installation untouched.
    ReleaseFonts(first.handles);
    EXPECT_TRUE(TestFamilyInstalled());
    ReleaseFonts(second.handles);
    EXPECT_FALSE(TestFamilyInstalled());
}

TEST(SystemFonts, ListStaysAsBeforeOurInstallation)
{
    const QStringList before = SystemFontFamilies();
    const QByteArray font = GlyphTestFontData();
    ASSERT_FALSE(font.isEmpty());
    const int id = QFontDatabase::addApplicationFontFromData(font);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(QFontDatabase::families().contains(kTestFamily));
    // QFontDatabase::families() shows the application font, but SystemFontFamilies() must not, so
    // installing fonts cannot change which faces count as present on the system.
    EXPECT_FALSE(SystemFontFamilies().contains(kTestFamily));
    EXPECT_EQ(SystemFontFamilies(), before);
    QFontDatabase::removeApplicationFont(id);
}

TEST(SystemFonts, ChineseCoverage)
{
    EXPECT_FALSE(SystemHasChineseFont({}));
    EXPECT_FALSE(SystemHasChineseFont({"DejaVu Sans", "No Such Family Anywhere"}));

    QStringList chinese;
    for (const QString& family : SystemFontFamilies()) {
        if (family.startsWith("Noto Sans CJK SC") || family.startsWith("LXGW WenKai"))
            chinese << family;
    }
    // The positive check needs a real CJK family on this machine; the negative checks above run
    // everywhere.
    if (chinese.isEmpty())
        GTEST_SKIP() << "no Chinese system font (fonts-noto-cjk or fonts-lxgw-wenkai) to check against";
    EXPECT_TRUE(SystemHasChineseFont(chinese));
    // Unrelated families mixed into the list must not hide a Chinese one.
    EXPECT_TRUE(SystemHasChineseFont(QStringList{"DejaVu Sans"} + chinese));
}
