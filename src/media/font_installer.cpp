/*
 * A FontInstaller takes its plan from the system's families once, then Install tries each wanted
 * block at most once and recomputes the faces after every try. ReportFailure shows the box at most
 * once. InstallFonts runs all four blocks in one pass, and ReleaseFonts removes the installed
 * ones.
 */
#include "media/font_installer.h"

#include <QFontDatabase>

namespace quorvel {

// The faces are worked out from the plan before any block is tried, so installation() can be read
// straight away.
FontInstaller::FontInstaller(const QStringList& systemFamilies) : plan_(PlanFonts(SystemFontList(systemFamilies)))
{
    result_.windowFontFace = plan_.windowFontFace;
    result_.handles.fill(kFontNotAttempted);
    result_.faces = FinalFaces(plan_, result_.handles);
}

void FontInstaller::Install(int k, const QByteArray& fontBlock)
{
    // Blocks that are out of range, not planned or already tried are ignored, so a repeated call
    // cannot add the same font twice.
    if (k < 0 || k >= kFontBlockCount || !plan_.install[k] || result_.handles[k] != kFontNotAttempted)
        return;
    // A container that ended before this font leaves it empty: report it as a failure.
    const int id = fontBlock.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(fontBlock);
    result_.handles[k] = HandleForFontId(id);
    result_.faces = FinalFaces(plan_, result_.handles);
}

bool FontInstaller::Awaits(int k) const
{
    return k >= 0 && k < kFontBlockCount && plan_.install[k] && result_.handles[k] == kFontNotAttempted;
}

void FontInstaller::ReportFailure(const FontFailureBox& showFailure)
{
    if (failureReported_ || !FontFailureBoxDue(result_.handles))
        return;
    // This is set before the box is shown, so a handler that calls back in here returns early
    // instead of showing it again.
    failureReported_ = true;
    if (showFailure)
        showFailure(QString::fromUtf8(kFontFailureCaption), QString::fromUtf8(kFontFailureText));
}

FontInstallation InstallFonts(const std::array<QByteArray, kFontBlockCount>& fontBlocks,
                              const QStringList& systemFamilies, const FontFailureBox& showFailure)
{
    FontInstaller installer(systemFamilies);
    for (int k = 0; k < kFontBlockCount; ++k)
        installer.Install(k, fontBlocks[k]);
    installer.ReportFailure(showFailure);
    return installer.installation();
}

void ReleaseFonts(FontHandles& handles)
{
    // Only handles that map to a font id of 0 or more are removed and reset; every other handle
    // keeps its value.
    for (std::uint32_t& handle : handles) {
        const int id = FontIdForHandle(handle);
        if (id >= 0) {
            QFontDatabase::removeApplicationFont(id);
            handle = kFontNotAttempted;
        }
    }
}

}  // namespace quorvel
