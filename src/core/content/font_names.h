#pragma once
// The family names a TrueType/OpenType font declares in its 'name' table.
#include <QByteArray>
#include <QStringList>

namespace quorvel {

// Distinct family names (name id 1, and 16 where present), in table order; empty when unreadable.
QStringList FontFamilyNames(const QByteArray& font);

}  // namespace quorvel
