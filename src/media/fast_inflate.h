#pragma once
// A second inflater for the container's zlib stream, where the build has one (Intel's ISA-L): it
// decodes the container about three times as fast as zlib, most of all the long runs of font
// padding that zlib copies a byte at a time. It only tells whether a step went well. What is wrong
// with a damaged stream is zlib's to say, in the words the player is shown, so on any trouble the
// caller goes back to zlib.
#include <QtGlobal>

#include <cstdint>
#include <memory>

namespace quorvel {

class FastInflate {
public:
    // Null where the build has no fast inflater.
    static std::unique_ptr<FastInflate> Create();
    virtual ~FastInflate() = default;

    enum class Step {
        Going,    // output full or input used up; call again
        Ended,    // the stream ended and its check value matched
        Trouble,  // anything else, damage included
    };

    // The next piece of compressed input; it must stay valid until it is used up.
    virtual void Feed(const char* data, qsizetype size) = 0;
    virtual bool NeedsInput() const = 0;
    // Inflates into `out` (up to `size` bytes) and adds the bytes written to `produced`.
    virtual Step Inflate(char* out, std::int64_t size, std::int64_t& produced) = 0;
};

}  // namespace quorvel
