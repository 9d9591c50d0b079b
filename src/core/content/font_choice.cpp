/*
 * Decides the fonts at start-up. SystemFontList holds the system's family names case-folded, and
 * PlanFonts picks the Kaiti face and which of the four fonts to install. After installation,
 * FinalFaces and FontFailureBoxDue read the resulting handles, which HandleForFontId and
 * FontIdForHandle convert to and from installation ids.
 */
#include "core/content/font_choice.h"

namespace quorvel {

namespace {

QString Folded(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

}  // namespace

SystemFontList::SystemFontList(const QStringList& families)
{
    for (const QString& family : families) {
        folded_.insert(Folded(family));
        // Qt names a family that several foundries provide "Family [Foundry]"; it is still Family.
        const qsizetype bracket = family.lastIndexOf(QLatin1String(" ["));
        if (bracket > 0 && family.endsWith(QLatin1Char(']')))
            folded_.insert(Folded(family.left(bracket)));
    }
}

bool SystemFontList::Contains(const QString& face) const
{
    return folded_.contains(Folded(face));
}

FontPlan PlanFonts(const SystemFontList& system)
{
    FontPlan plan;
    FaceNames& faces = plan.faces;
    faces.KaitiFace = QString::fromUtf8(kKaitiFallbackFace);
    // The first listed face the system has wins, keeping the list's spelling rather than the
    // system's.
    for (const QString& name : KaitiSearchList()) {
        if (system.Contains(name)) {
            faces.KaitiFace = name;
            break;
        }
    }
    plan.windowFontFace = faces.KaitiFace;
    faces.SimHeiFace = QString::fromUtf8(kSimHeiFace);
    faces.SimCursiveFace = QString::fromUtf8(kSimCursiveFace);
    faces.TraditionalFace = QString::fromUtf8(kTraditionalFace);

    // No entry of the search list reads "Simsun", so this is true exactly when no Kaiti face was
    // found.
    plan.install[0] = faces.KaitiFace == QLatin1String(kKaitiFallbackFace);  // case-sensitive on purpose
    plan.install[1] = !system.Contains(faces.SimHeiFace);
    plan.install[2] = !system.Contains(faces.SimCursiveFace);
    plan.install[3] = !system.Contains(faces.TraditionalFace);

    if (system.Contains(QString::fromUtf8(kHintFaceName)))
        faces.HintFace = QString::fromUtf8(kHintFaceName);
    return plan;
}

FaceNames FinalFaces(const FontPlan& plan, const FontHandles& handles)
{
    FaceNames faces = plan.faces;
    // Only an attempted installation renames the face: a system Kaiti face keeps its own name.
    if (plan.install[0] && handles[0] > kFontFailed)
        faces.KaitiFace = QString::fromUtf8(kKaitiInstalledFace);
    return faces;
}

bool FontFailureBoxDue(const FontHandles& handles)
{
    for (std::uint32_t handle : handles) {
        // Catches the failure marker 0 and any value 1..8. The marker 9 and installed handles from
        // 10 up pass.
        if (handle < kFontNotAttempted)
            return true;
    }
    return false;
}

std::uint32_t HandleForFontId(int fontId)
{
    if (fontId < 0)
        return kFontFailed;
    // Id 0 becomes handle 10 and id 3 becomes 13; FontIdForHandle maps them back, and both markers
    // to -1.
    return kFirstInstalledHandle + static_cast<std::uint32_t>(fontId);
}

int FontIdForHandle(std::uint32_t handle)
{
    if (handle < kFirstInstalledHandle)
        return -1;
    return static_cast<int>(handle - kFirstInstalledHandle);
}

}  // namespace quorvel
