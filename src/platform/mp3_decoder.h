#pragma once
// MP3 clips decoded from memory with libmpg123 into 16-bit samples: no temporary files.
#include "comm/model/voice_ports.h"

#include <QByteArrayView>
#include <optional>

namespace quorvel::platform {

// Decodes a whole MP3 held in memory. Nothing when the bytes hold no decodable frame or the
// decoder reports an error; encoder delay and padding are trimmed when the clip records them.
std::optional<DecodedClip> DecodeMp3(QByteArrayView mp3);

class Mp3ClipDecoder : public ClipDecoder {
public:
    std::optional<DecodedClip> decode(QByteArrayView mp3) override { return DecodeMp3(mp3); }
};

}  // namespace quorvel::platform
