#include "media/font_installer.h"

#include <QFontDatabase>

namespace quorvel {

FontInstallation InstallFonts(const std::array<QByteArray, kFontBlockCount>& fontBlocks,
                              const QStringList& systemFamilies, const FontFailureBox& showFailure)
{
    const FontPlan plan = PlanFonts(SystemFontList(systemFamilies));
    FontInstallation result;
    result.windowFontFace = plan.windowFontFace;
    result.handles.fill(kFontNotAttempted);
    for (int k = 0; k < kFontBlockCount; ++k) {
        if (!plan.install[k])
            continue;
        // A container that ended before this font leaves it empty: report it as a failure.
        const int id = fontBlocks[k].isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(fontBlocks[k]);
        result.handles[k] = HandleForFontId(id);
    }
    result.faces = FinalFaces(plan, result.handles);
    if (FontFailureBoxDue(result.handles) && showFailure)
        showFailure(QString::fromUtf8(kFontFailureCaption), QString::fromUtf8(kFontFailureText));
    return result;
}

void ReleaseFonts(FontHandles& handles)
{
    for (std::uint32_t& handle : handles) {
        const int id = FontIdForHandle(handle);
        if (id >= 0) {
            QFontDatabase::removeApplicationFont(id);
            handle = kFontNotAttempted;
        }
    }
}

}  // namespace quorvel
