// Feeds arbitrary bytes to the container's inflater twice, with the fast inflater and with zlib
// alone. A stream zlib reads without fault reads alike: the same count for every read, the same
// bytes. A stream zlib refuses is refused in zlib's words; the fast inflater, which accepts some
// Huffman tables zlib does not, may deliver more of it first, but what zlib delivered comes first
// and unchanged. The first input bytes choose the sizes of the reads, and whether a read is skipped.
#include "media/container.h"
#include "media/container_stream.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace quorvel;

namespace {

struct Seen {
    std::vector<std::int64_t> counts;
    QByteArray bytes;
    std::string error;
    std::int64_t total = 0;
    bool operator==(const Seen&) const = default;
};

// At most 1 MB is read, so that a small bomb cannot make a run slow.
Seen ReadThrough(const QByteArray& stream, const std::vector<std::int64_t>& sizes, ContainerInflater::Engine engine)
{
    Seen seen;
    const auto source = ContainerSource::FromBytes(stream, QStringLiteral("fuzz.qvl"));
    ContainerInflater in(*source, nullptr, engine);
    try {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const bool skip = sizes[i] % 2 == 1;
            QByteArray buffer(qsizetype(sizes[i]), '\0');
            const std::int64_t got = in.Read(skip ? nullptr : buffer.data(), sizes[i]);
            seen.counts.push_back(got);
            if (!skip)
                seen.bytes.append(buffer.left(qsizetype(got)));
        }
    } catch (const ContainerError& e) {
        seen.error = e.what();
    }
    seen.total = in.Total();
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Four reads, sized from 1 byte to 256 KB by the first two bytes.
    std::vector<std::int64_t> sizes;
    for (int i = 0; i < 4; ++i)
        sizes.push_back(std::int64_t(1) << ((data[i / 2] >> (4 * (i % 2))) & 15) << 3 | (i & 1));
    const QByteArray stream(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const Seen fast = ReadThrough(stream, sizes, ContainerInflater::Engine::Fastest);
    const Seen zlib = ReadThrough(stream, sizes, ContainerInflater::Engine::ZlibOnly);
    if (zlib.error.empty() ? !(fast == zlib)
                           : (!fast.error.empty() && fast.error != zlib.error) || !fast.bytes.startsWith(zlib.bytes))
        std::abort();
    return 0;
}
