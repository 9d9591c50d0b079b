/*
 * Decodes a whole MP3 held in memory in one pass. A feed-mode libmpg123 handle is given all the
 * bytes at once, then read in 32 KiB chunks that are appended to the clip's 16-bit samples until
 * the fed input is used up. The first MPG123_NEW_FORMAT fixes rate and channels; any error, a
 * later change of format or a clip without frames yields nothing.
 */
#include "platform/mp3_decoder.h"

#include "platform/mpg123_library.h"

#include <cstring>
#include <memory>

namespace quorvel::platform {
namespace {

class HandleDeleter {
public:
    explicit HandleDeleter(const Mpg123Api* mpg123 = nullptr) : mpg123_(mpg123) {}
    // unique_ptr calls this only for a non-null handle, so the empty handles returned on failure
    // never reach Close or Delete.
    void operator()(mpg123_handle* handle) const
    {
        mpg123_->Close(handle);
        mpg123_->Delete(handle);
    }

private:
    const Mpg123Api* mpg123_;
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// A handle that reads from fed memory and delivers signed 16-bit samples at the stream's own
// rate and channel count, and prints nothing on broken input.
Handle OpenFeedDecoder(const Mpg123Api& mpg123)
{
    int error = MPG123_OK;
    Handle handle(mpg123.New(nullptr, &error), HandleDeleter(&mpg123));
    if (!handle || error != MPG123_OK)
        return Handle(nullptr, HandleDeleter(&mpg123));
    mpg123.Param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    // Clearing every format and then allowing each supported rate, mono or stereo, only as signed
    // 16-bit forces the sample encoding while leaving rate and channels to the stream.
    mpg123.FormatNone(handle.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123.Rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123.Format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123.OpenFeed(handle.get()) != MPG123_OK)
        return Handle(nullptr, HandleDeleter(&mpg123));
    return handle;
}

}  // namespace

std::optional<DecodedClip> DecodeMp3(QByteArrayView mp3, const std::string& library)
{
    if (mp3.isEmpty())
        return std::nullopt;
    const Mpg123Api* mpg123 = LoadMpg123(library);
    if (mpg123 == nullptr)
        return std::nullopt;
    Handle handle = OpenFeedDecoder(*mpg123);
    if (!handle)
        return std::nullopt;
    if (mpg123->Feed(handle.get(), reinterpret_cast<const unsigned char*>(mp3.data()), size_t(mp3.size())) != MPG123_OK)
        return std::nullopt;

    DecodedClip clip;
    unsigned char buffer[32768];
    for (;;) {
        size_t done = 0;
        const int result = mpg123->Read(handle.get(), buffer, sizeof buffer, &done);
        if (done > 0) {
            const size_t before = clip.samples.size();
            clip.samples.resize(before + done / sizeof(std::int16_t));
            // An odd trailing byte is dropped: for done = 32767 the clip grows by 16383 samples
            // and 32766 bytes are copied.
            std::memcpy(clip.samples.data() + before, buffer, done - done % sizeof(std::int16_t));
        }
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            if (mpg123->GetFormat(handle.get(), &rate, &channels, &encoding) != MPG123_OK)
                return std::nullopt;
            // A clip is one stream; a change of format midway is not something to play.
            if (clip.rate != 0 && (clip.rate != rate || clip.channels != channels))
                return std::nullopt;
            clip.rate = int(rate);
            clip.channels = channels;
            continue;
        }
        if (result == MPG123_OK)
            continue;
        // The whole clip was fed before the loop, so needing more input means the end.
        if (result == MPG123_NEED_MORE || result == MPG123_DONE)
            break;  // all fed bytes are used up
        return std::nullopt;
    }
    // rate stays 0 when no format was ever reported, which is how input with no decodable frame
    // ends here.
    if (clip.rate <= 0 || clip.channels <= 0 || clip.Frames() == 0)
        return std::nullopt;
    clip.samples.resize(size_t(clip.Frames() * clip.channels));  // whole frames only
    return clip;
}

}  // namespace quorvel::platform
