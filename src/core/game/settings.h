#pragma once
// What the player chose in the settings panel: what a selected tile tells, the face of the tiles
// and the HSK level. The record file keeps it as seven setting flags and six level flags.
#include "core/record/record_state.h"

#include <cstdint>

namespace quorvel {

// The four face fonts exclude each other.
enum class FaceStyle { Kaiti, SimHei, SimCursive, Traditional };

struct Settings {
    bool pinyin = false;   // "Pinyin": the pinyin tooltip, and the pinyin in the panel
    bool meaning = false;  // "Meaning": the meaning in the character panel
    bool voice = true;     // "Voice": a selected tile is spoken
    FaceStyle face = FaceStyle::Kaiti;
    std::int32_t level = 0;  // 0..5 for HSK 1..6

    bool traditional() const { return face == FaceStyle::Traditional; }
    bool operator==(const Settings&) const = default;

    // From the record's flags. Of several checked face boxes the last one counts, as it decided
    // the face font; none checked reads as Kaiti. The level buttons are one radio group, so the
    // last checked level counts too; none reads as HSK 1.
    static Settings FromRecord(const RecordState& record);
    // Into the record's flags: exactly one face box and one level flag set.
    void StoreIn(RecordState& record) const;
};

}  // namespace quorvel
