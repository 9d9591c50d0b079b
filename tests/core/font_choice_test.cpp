/*
 * Checks how PlanFonts picks faces from the system's family list and which of four font blocks it
 * marks for installation. It also checks how FinalFaces settles the Kaiti face once installation
 * handles are known, and how handles stand for installation ids beside the failed and
 * not-attempted markers.
 */
#include "core/content/font_choice.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// One system family list with the Kaiti face, the four install flags and the hint face expected
// from it.
struct PlanCase {
    const char* what;
    QStringList system;
    QString kaitiFace;
    std::array<bool, 4> install;
    QString hintFace;
};

}  // namespace

TEST(FontChoice, PlansFacesAndInstallationsFromTheSystemFonts)
{
    const QString none;
    // Names match whole and in any letter case, and a trailing foundry tag in brackets is ignored.
    // The preference list's order and spelling win, with Simsun as the fallback. The first flag is
    // set only when no Kaiti face exists; the others each follow one of the three special faces
    // being absent.
    const std::vector<PlanCase> cases{
        {"a system KaiTi is found by a lower-case name and named as the list spells it",
         {"DejaVu Sans", "KaiTi", "JDMEIHEIJ", "MSXINGKAIJ", "JDJZHUANF"}, "kaiti", {false, false, false, false}, none},
        {"simkai", {"SimKai"}, "simkai", {false, true, true, true}, none},
        {"the list's order decides, not the system's", {"Kaiti_GB2312", "楷体_GB2312"}, "楷体_GB2312",
         {false, true, true, true}, none},
        {"kaiti comes before simkai", {"simkai", "KAITI"}, "kaiti", {false, true, true, true}, none},
        {"no Kaiti face: FontBlock 1 is needed", {"DejaVu Sans", "Noto Sans CJK SC"}, "Simsun",
         {true, true, true, true}, none},
        {"a name that only begins like a Kaiti face does not count", {"KaiTi Light", "simkaiX"}, "Simsun",
         {true, true, true, true}, none},
        {"Hei face present in other letter case", {"kaiti", "jdmeiheij"}, "kaiti", {false, false, true, true}, none},
        {"the three special faces and a Kaiti face: nothing to install",
         {"Kaiti_GB2312", "JDMEIHEIJ", "MSXINGKAIJ", "JDJZHUANF"}, "Kaiti_GB2312", {false, false, false, false}, none},
        {"SimSun in any case gives the hint face \"SimSun\"", {"simsun"}, "Simsun", {true, true, true, true},
         "SimSun"},
        {"a family Qt tags with its foundry is still that family", {"SimSun [ExtB]", "KaiTi [Foundry]"}, "kaiti",
         {false, true, true, true}, "SimSun"},
        {"empty system list", {}, "Simsun", {true, true, true, true}, none},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const FontPlan plan = PlanFonts(SystemFontList(c.system));
        EXPECT_EQ(plan.faces.KaitiFace, c.kaitiFace);
        // The window's face is fixed when planning, so a later installation cannot change it.
        EXPECT_EQ(plan.windowFontFace, c.kaitiFace);  // set before any installation
        EXPECT_EQ(plan.install, c.install);
        EXPECT_EQ(plan.faces.HintFace, c.hintFace);
        EXPECT_EQ(plan.faces.SimHeiFace, "JDMEIHEIJ");
        EXPECT_EQ(plan.faces.SimCursiveFace, "MSXINGKAIJ");
        EXPECT_EQ(plan.faces.TraditionalFace, "JDJZHUANF");
    }
}

TEST(FontChoice, KaitiFaceAfterInstallation)
{
    const FontPlan withoutKaiti = PlanFonts(SystemFontList({}));
    const FontPlan withKaiti = PlanFonts(SystemFontList({"simkai"}));
    struct Case {
        const char* what;
        const FontPlan* plan;
        FontHandles handles;
        QString kaitiFace;
        QString windowFontFace;
    };
    const std::vector<Case> cases{
        {"FontBlock 1 installed", &withoutKaiti, {10, 11, 12, 13}, "KaiTi", "Simsun"},
        {"FontBlock 1 failed", &withoutKaiti, {0, 11, 12, 13}, "Simsun", "Simsun"},
        {"system Kaiti face, handle 1 stays the marker", &withKaiti, {9, 10, 11, 12}, "simkai", "simkai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FinalFaces(*c.plan, c.handles).KaitiFace, c.kaitiFace);
        EXPECT_EQ(c.plan->windowFontFace, c.windowFontFace);  // the window's face is not changed again
    }
}

TEST(FontChoice, FailureBoxIsDueForAnyHandleBelowTheMarker)
{
    // Handle 9 means not attempted, and any lower handle counts as a failure; several failures
    // still give a single box.
    const std::vector<std::pair<FontHandles, bool>> cases{
        {{9, 9, 9, 9}, false},      // nothing attempted
        {{10, 9, 11, 12}, false},   // all attempted ones installed
        {{9, 0, 9, 9}, true},       // one failure
        {{0, 0, 10, 9}, true},      // two failures: still one box (one answer)
        {{9, 9, 9, 8}, true},       // a handle below 9 counts as a failure
        {{9, 9, 9, 0xFFFFFFFFu}, false},  // unsigned comparison
    };
    for (const auto& [handles, due] : cases)
        EXPECT_EQ(FontFailureBoxDue(handles), due) << handles[0] << ' ' << handles[1] << ' ' << handles[2] << ' '
                                                   << handles[3];
}

TEST(FontChoice, InstallationIdsNeverReadAsMarkers)
{
    EXPECT_EQ(HandleForFontId(-1), kFontFailed);
    // Ids from 0 up map above the not-attempted marker and convert back unchanged; id -1 maps to
    // the failed marker.
    for (int id : {0, 1, 8, 9, 1000}) {
        const std::uint32_t handle = HandleForFontId(id);
        EXPECT_GT(handle, kFontNotAttempted) << id;
        EXPECT_FALSE(FontFailureBoxDue({handle, handle, handle, handle})) << id;
        EXPECT_EQ(FontIdForHandle(handle), id);
    }
    EXPECT_EQ(FontIdForHandle(kFontFailed), -1);
    EXPECT_EQ(FontIdForHandle(kFontNotAttempted), -1);
}
