/*
 * Reads the system's font families once into a function-local static, and looks through a given
 * list for a family that covers Simplified Chinese.
 */
#include "media/system_fonts.h"

#include <QFontDatabase>

namespace quorvel {

const QStringList& SystemFontFamilies()
{
    static const QStringList families = QFontDatabase::families();
    return families;
}

bool SystemHasChineseFont(const QStringList& families)
{
    for (const QString& family : families) {
        // The first matching family ends the search; an empty list gives false.
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            return true;
    }
    return false;
}

}  // namespace quorvel
