#pragma once
// Which face stands for each tile style, and which of the container's four fonts must be installed,
// decided from the fonts the system had before any font of ours was installed.
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace quorvel {

inline constexpr int kFontBlockCount = 4;

// Markers in PrivateFontHandles: 9 = installation not attempted, 0 = installation failed.
// Any handle below 9 counts as a failure.
inline constexpr std::uint32_t kFontNotAttempted = 9;
inline constexpr std::uint32_t kFontFailed = 0;

using FontHandles = std::array<std::uint32_t, kFontBlockCount>;  // index k-1 for FontBlock k

// The Kaiti faces looked for in the system, in this order; the face name is taken as spelled here.
inline const QStringList& KaitiSearchList()
{
    static const QStringList list{QStringLiteral("kaiti"), QStringLiteral("simkai"),
                                  QStringLiteral("楷体_GB2312"), QStringLiteral("Kaiti_GB2312")};
    return list;
}

inline constexpr char kKaitiFallbackFace[] = "Simsun";  // no Kaiti face at all
inline constexpr char kKaitiInstalledFace[] = "KaiTi";  // FontBlock 1 once installed
inline constexpr char kSimHeiFace[] = "JDMEIHEIJ";
inline constexpr char kSimCursiveFace[] = "MSXINGKAIJ";
inline constexpr char kTraditionalFace[] = "JDJZHUANF";
inline constexpr char kHintFaceName[] = "SimSun";

// The one message box shown when any installation failed (question-mark icon, OK only).
inline constexpr char kFontFailureCaption[] = " Chinese Font installation failed! ";
inline constexpr char kFontFailureText[] =
    " Some major Chinese fonts will not be selectable. \r The game will not be as beautiful as it shold be.";

// The system's font families, looked up without regard to letter case.
class SystemFontList {
public:
    explicit SystemFontList(const QStringList& families);
    bool Contains(const QString& face) const;

private:
    QSet<QString> folded_;
};

struct FaceNames {
    QString KaitiFace;
    QString SimHeiFace;
    QString SimCursiveFace;
    QString TraditionalFace;
    QString HintFace;  // "SimSun" when the system has it, else empty
};

// What start-up does before any font is installed.
struct FontPlan {
    FaceNames faces;         // KaitiFace may still become "KaiTi" once FontBlock 1 is installed
    QString windowFontFace;  // the main window's font face, set before any installation
    std::array<bool, kFontBlockCount> install{};  // FontBlock k needs a private installation
};

FontPlan PlanFonts(const SystemFontList& system);

// The face names once the installations have run.
FaceNames FinalFaces(const FontPlan& plan, const FontHandles& handles);

// True when the failure message box is due: some handle below 9 (one box for any number of failures).
bool FontFailureBoxDue(const FontHandles& handles);

// Handles of installed fonts are the installation id plus 10, so that no id can read as a marker
// (ids start at 0, and every value below 9 counts as a failure). A failed installation (id < 0) is 0.
inline constexpr std::uint32_t kFirstInstalledHandle = 10;
std::uint32_t HandleForFontId(int fontId);
// The installation id behind a handle, or -1 for the markers.
int FontIdForHandle(std::uint32_t handle);

}  // namespace quorvel
