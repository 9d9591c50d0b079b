#include "media/fast_inflate.h"

#ifdef QUORVEL_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

namespace quorvel {

#ifdef QUORVEL_HAVE_ISAL
namespace {

class IsalInflate final : public FastInflate {
public:
    IsalInflate()
    {
        isal_inflate_init(&state_);
        state_.crc_flag = ISAL_ZLIB;  // reads the zlib header and compares the Adler-32 at the end
    }

    void Feed(const char* data, qsizetype size) override
    {
        state_.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(data));
        state_.avail_in = uint32_t(size);
    }

    bool NeedsInput() const override { return state_.avail_in == 0; }

    Step Inflate(char* out, std::int64_t size, std::int64_t& produced) override
    {
        state_.next_out = reinterpret_cast<uint8_t*>(out);
        state_.avail_out = uint32_t(size);
        const uint32_t inBefore = state_.avail_in;
        const int rc = isal_inflate(&state_);
        const std::int64_t written = size - state_.avail_out;
        produced += written;
        if (rc != ISAL_DECOMP_OK)
            return Step::Trouble;
        if (state_.block_state == ISAL_BLOCK_FINISH)
            return Step::Ended;
        // A step that neither wrote nor read while it had room and input would repeat for ever.
        if (written == 0 && state_.avail_in == inBefore && inBefore > 0 && size > 0)
            return Step::Trouble;
        return Step::Going;
    }

private:
    inflate_state state_{};
};

}  // namespace

std::unique_ptr<FastInflate> FastInflate::Create() { return std::make_unique<IsalInflate>(); }

#else

std::unique_ptr<FastInflate> FastInflate::Create() { return nullptr; }

#endif

}  // namespace quorvel
