#pragma once
// The player's messages about the record file, exactly as the game shows them.
#include <QLatin1String>

namespace quorvel {

// Corruption dialog: question icon, buttons OK (delete the file, start with defaults) and Cancel
// (end the program at once, write nothing).
inline constexpr QLatin1String kRecordCorruptCaption{"   Record file corrupted!"};
inline constexpr QLatin1String kRecordCorruptText{"    The record file should be deleted.   "};

// A failed save at closing: this prefix, then the error's own text, in a plain message box.
inline constexpr QLatin1String kRecordSaveFailedPrefix{" The protocol file not saved: "};

// A record file that exists but cannot be read: the game starts afresh and leaves the file alone,
// so the player must know that this run's progress will not be kept. Followed by the path and the
// error's own text.
inline constexpr QLatin1String kRecordUnreadablePrefix{" The record file cannot be read; this game's progress will not be saved: "};

}  // namespace quorvel
