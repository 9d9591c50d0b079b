#pragma once
// The fonts of the system as they were before the game installed any of its own.
#include <QStringList>

namespace quorvel {

// The system's font families, read once on first use and never refreshed, so fonts the game
// installs later never show up in it. Call it before InstallFonts installs anything.
const QStringList& SystemFontFamilies();

// True when one of `families` covers Simplified Chinese: the system can show Chinese in its own
// interface without our fonts.
bool SystemHasChineseFont(const QStringList& families);

}  // namespace quorvel
