#include "mahjong/ex_hint.h"

#include <QFontInfo>
#include <QToolTip>

namespace quorvel {

QString TExHint::Face(const QString& hintFace, const QString& kaitiFace)
{
    return hintFace.isEmpty() ? kaitiFace : hintFace;
}

QFont TExHint::Font(const QFont& standard, const QString& hintFace, const QString& kaitiFace)
{
    QFont font = standard;
    font.setFamilies({Face(hintFace, kaitiFace)});
    // The standard font may be given in pixels; its resolved point size is what grows.
    font.setPointSizeF(QFontInfo(standard).pointSizeF() + 3);
    return font;
}

bool InstallExHint(bool chineseUi, const QString& hintFace, const QString& kaitiFace)
{
    if (chineseUi)
        return false;
    QToolTip::setFont(TExHint::Font(QToolTip::font(), hintFace, kaitiFace));
    return true;
}

}  // namespace quorvel
