#pragma once
// The game's own tooltips: the standard tooltip in a Chinese face, three points larger, so that
// the pinyin and characters of the tile hints read well on systems without a Chinese interface.
#include <QFont>
#include <QString>

namespace quorvel {

// HintFace when there is one, else KaitiFace.
QString TooltipFace(const QString& hintFace, const QString& kaitiFace);
// The standard tooltip font turned into the game's: the face above, 3 points larger.
QFont TooltipFont(const QFont& standard, const QString& hintFace, const QString& kaitiFace);

// The end of start-up: every tooltip of the application takes the game's font when the system's
// interface is not Chinese; otherwise the standard tooltip stays. Returns whether it changed.
bool InstallGameTooltips(bool chineseUi, const QString& hintFace, const QString& kaitiFace);

}  // namespace quorvel
