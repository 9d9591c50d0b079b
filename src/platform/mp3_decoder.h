#pragma once
// MP3 clips decoded from memory with libmpg123 into 16-bit samples: no temporary files. The
// library is loaded at the first clip; without it no clip decodes (one line on stderr says why)
// and the voice stays silent.
#include "core/content/voice_ports.h"

#include <QByteArrayView>
#include <optional>
#include <string>
#include <utility>

namespace quorvel::platform {

inline constexpr char kMpg123LibraryName[] = "libmpg123.so.0";

// Decodes a whole MP3 held in memory with the libmpg123 named `library`. Nothing when the bytes
// hold no decodable frame, the decoder reports an error or the library cannot be loaded; encoder
// delay and padding are trimmed when the clip records them.
std::optional<DecodedClip> DecodeMp3(QByteArrayView mp3, const std::string& library = kMpg123LibraryName);

class Mp3ClipDecoder : public ClipDecoder {
public:
    // `library` is the libmpg123 to load at the first clip; tests name one that is missing.
    explicit Mp3ClipDecoder(std::string library = kMpg123LibraryName) : library_(std::move(library)) {}
    std::optional<DecodedClip> decode(QByteArrayView mp3) override { return DecodeMp3(mp3, library_); }

private:
    std::string library_;
};

}  // namespace quorvel::platform
