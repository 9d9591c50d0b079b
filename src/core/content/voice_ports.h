#pragma once
// What speaking needs from the machine: a decoder for the clips and an audio output.
// The game plugs in libmpg123 and SDL2; tests plug in fakes.
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel {

// Decoded audio: interleaved signed 16-bit samples.
struct DecodedClip {
    std::vector<std::int16_t> samples;
    int rate = 0;      // frames per second
    int channels = 0;  // 1 mono, 2 stereo

    std::int64_t Frames() const { return channels > 0 ? std::int64_t(samples.size()) / channels : 0; }
    // How long the clip plays, rounded up to whole milliseconds (0 for an empty or malformed clip).
    std::uint32_t DurationMs() const
    {
        if (rate <= 0 || channels <= 0)
            return 0;
        return std::uint32_t((Frames() * 1000 + rate - 1) / rate);
    }
};

class ClipDecoder {
public:
    virtual ~ClipDecoder() = default;
    // Decodes one MP3 clip held in memory; nothing when the bytes hold no playable audio.
    virtual std::optional<DecodedClip> decode(QByteArrayView mp3) = 0;
};

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Starts playing and returns at once; the caller waits for the clip's duration itself.
    // A sink without a device stays silent and reports nothing.
    virtual void play(const std::vector<std::int16_t>& samples, int rate, int channels) = 0;
    // Drops whatever is still to be played.
    virtual void stop() = 0;
};

}  // namespace quorvel
