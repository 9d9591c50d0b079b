#pragma once
// The player's messages about the record file, exactly as the game shows them.
#include <QLatin1String>

namespace quorvel {

// Corruption dialog: question icon, buttons OK (keep the file aside, start with defaults) and
// Cancel (end the program at once, write nothing). The text is these pieces around the file's path
// and what is wrong with it.
inline constexpr QLatin1String kRecordCorruptCaption{"   Record file corrupted!"};
inline constexpr QLatin1String kRecordCorruptPrefix{"The record file "};
inline constexpr QLatin1String kRecordCorruptMiddle{" is damaged: "};
inline constexpr QLatin1String kRecordCorruptChoice{
    ".\n\nOK: keep it aside under a dated name beside it, untouched, and start a new record.\n"
    "Cancel: end the game and leave the file as it is."};

// A failed save: this prefix, then the file and the error's own text. During play it is said once,
// in a plain message box; at closing the player chooses (OK and Cancel) between these two.
inline constexpr QLatin1String kRecordSaveFailedPrefix{"Your progress could not be saved:\n"};
inline constexpr QLatin1String kRecordSaveFailedDuringPlay{
    "\n\nThe game keeps your progress in memory and tries again after every pair and when it closes."};
inline constexpr QLatin1String kRecordSaveFailedChoice{
    "\n\nThe record file as it was before stays unchanged.\nOK: try again.   Cancel: close without saving."};

// The corruption dialog's OK keeps the damaged file under a dated name: this, then its path.
inline constexpr QLatin1String kRecordKeptAsPrefix{"The damaged record file was kept as "};
// ... or says that it could not be moved, so that nothing will be written over it this time.
inline constexpr QLatin1String kRecordNotMovedPrefix{
    "The damaged record file could not be moved aside, so this game's progress will not be saved: "};

// Another game runs on the same record: this, then the record's path.
inline constexpr QLatin1String kRecordBusyPrefix{
    "Quorvel is already running with this record, and two games on one record would lose progress.\n"
    "Switch to the running game, or close it before starting again.\n\nRecord: "};

// The record cannot be written where it was read (checked at start-up): this, then the reason.
inline constexpr QLatin1String kRecordNotWritablePrefix{"The record file cannot be written where it is: "};
// ... followed by this offer, then the player's data folder (OK moves, Cancel plays without saving).
inline constexpr QLatin1String kRecordMoveOffer{
    "\n\nOK: keep the record, with everything it holds, in your data folder from now on: "};
inline constexpr QLatin1String kRecordMoveOfferEnd{"\nCancel: play on; this game's progress will not be saved."};
// ... or, when the data folder holds a record already, this, then that record's path: it is never
// replaced by an older one.
inline constexpr QLatin1String kRecordMoveTaken{
    "\n\nYour data folder holds a record already, which stays as it is: "};
// ... or, when it is in the data folder already, this.
inline constexpr QLatin1String kRecordNotWritableEnd{"\n\nThis game's progress will not be saved."};

// An installed game's first start found a record of an earlier game elsewhere: this, its path,
// then the second part and the data folder's record (OK copies it there, Cancel starts afresh).
inline constexpr QLatin1String kRecordTakeOverPrefix{"A record of your progress was found at "};
inline constexpr QLatin1String kRecordTakeOverMiddle{
    "\n\nOK: go on with it; it is copied to your data folder, where this game keeps its record: "};
inline constexpr QLatin1String kRecordTakeOverEnd{"\nCancel: start a new record there.\n\nThe file found stays where it is."};

// A record file that exists but cannot be read: the game starts afresh and leaves the file alone,
// so the player must know that this run's progress will not be kept. Followed by the path and the
// error's own text.
inline constexpr QLatin1String kRecordUnreadablePrefix{" The record file cannot be read; this game's progress will not be saved: "};

}  // namespace quorvel
