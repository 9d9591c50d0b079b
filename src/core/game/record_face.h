#pragma once
// The face a record file's settings ask for, read ahead of the start proper: the data container's
// loader then keeps only the fonts the first board shows, and the other faces are read from the
// container when the player picks one.
#include "core/game/settings.h"

#include <QString>

namespace quorvel {

// The first start's face (Kaiti) when the file is missing, unreadable, larger than any record or
// corrupt, as the start then begins with the settings of a first start.
FaceStyle FaceInRecordFile(const QString& path);

}  // namespace quorvel
