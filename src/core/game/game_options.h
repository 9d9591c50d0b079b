#pragma once
// Choices the player makes that the record file has no room for: its layout is fixed, so they
// live in a small text file of their own in the record's folder, one "name=value" line each.
#include "core/board/slot_model.h"

#include <QString>

namespace quorvel {

struct GameOptions {
    bool askBeforeDiscard = true;  // a new deal or level change asks before throwing a game away
    bool toneColours = true;       // pinyin coloured by tone wherever it is shown
    PairRule pairs = PairRule::SameCharacter;  // "Pairs": same character, or character and pinyin
    bool review = false;           // deals take due and not yet collected characters first

    bool operator==(const GameOptions&) const = default;
};

QString GameOptionsPath(const QString& folder);  // "Options.ini" in `folder`

// A missing or unreadable file, and lines it does not know, leave the defaults. A file that is
// there but cannot be read, is no regular file or is far too large sets `problem` (with the path).
// Never waits: a pipe under the name is refused, not read.
GameOptions ReadGameOptions(const QString& path, QString* problem = nullptr);
GameOptions ParseGameOptions(const QString& text);
QString GameOptionsText(const GameOptions& options);
// Written as the record is: to a new file renamed over the old one, created 0600, its folder 0700
// when it has to be made. False when the file could not be written; the options in play stay.
bool WriteGameOptions(const QString& path, const GameOptions& options);

}  // namespace quorvel
