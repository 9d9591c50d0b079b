#include "ui/window/game_tooltips.h"

#include <QFontInfo>
#include <QToolTip>

namespace quorvel {

QString TooltipFace(const QString& hintFace, const QString& kaitiFace)
{
    return hintFace.isEmpty() ? kaitiFace : hintFace;
}

QFont TooltipFont(const QFont& standard, const QString& hintFace, const QString& kaitiFace)
{
    QFont font = standard;
    font.setFamilies({TooltipFace(hintFace, kaitiFace)});
    // The standard font may be given in pixels; its resolved point size is what grows.
    font.setPointSizeF(QFontInfo(standard).pointSizeF() + 3);
    return font;
}

bool InstallGameTooltips(bool chineseUi, const QString& hintFace, const QString& kaitiFace)
{
    if (chineseUi)
        return false;
    QToolTip::setFont(TooltipFont(QToolTip::font(), hintFace, kaitiFace));
    return true;
}

}  // namespace quorvel
