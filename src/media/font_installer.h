#pragma once
// Installing the container's four fonts for this process where the system lacks them, and
// removing them again when the main window closes.
#include "core/content/font_choice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace quorvel {

// Shows the failure message box: question-mark icon, OK only, owned by the application.
using FontFailureBox = std::function<void(const QString& caption, const QString& text)>;

struct FontInstallation {
    FaceNames faces;         // KaitiFace, SimHeiFace, SimCursiveFace, TraditionalFace, HintFace
    QString windowFontFace;  // the main window's font face, as set before any installation
    FontHandles handles{};   // per FontBlock: 9 not attempted, 0 failed, else installed
};

// `fontBlocks`: the container's four fonts without padding (an empty block cannot be installed and
// counts as a failed installation). `systemFamilies`: the system's fonts before any of ours were
// installed (SystemFontFamilies()). Shows `showFailure` once when any installation failed.
FontInstallation InstallFonts(const std::array<QByteArray, kFontBlockCount>& fontBlocks,
                              const QStringList& systemFamilies, const FontFailureBox& showFailure);

// The same, one block at a time, for a container that is still being inflated: the faces are
// named by the plan from the start, so a block installed later only makes its family available.
class FontInstaller {
public:
    explicit FontInstaller(const QStringList& systemFamilies);
    // Installs block `k` (0 to 3) once, when the plan wants it; any later call for it does nothing.
    void Install(int k, const QByteArray& fontBlock);
    // Whether block `k` still waits for its installation: the plan wants it and it was not tried.
    bool Awaits(int k) const;
    // The faces and handles of the blocks installed so far.
    const FontInstallation& installation() const { return result_; }
    // Shows `showFailure` when an installation failed, once for all blocks.
    void ReportFailure(const FontFailureBox& showFailure);

private:
    FontPlan plan_;
    FontInstallation result_;
    bool failureReported_ = false;
};

// Removes every font InstallFonts installed, FontBlock 1 to 4 in order. Released handles become
// the marker 9, so a second call removes nothing (Qt hands freed ids out again).
void ReleaseFonts(FontHandles& handles);

}  // namespace quorvel
