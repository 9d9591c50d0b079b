#pragma once
// The container inflated once and kept in the player's cache folder, so that a later start maps it
// instead of inflating it again. The copy names the container it came from by its size, its time
// and a checksum of its first bytes, and carries a checksum of every part the game reads; a copy
// that does not match in every point is not used, and the next full load writes a new one.
#include "media/container.h"
#include "platform/cache_file.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace quorvel {

// What tells one container file from another without reading all of it.
struct ContainerStamp {
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint32_t headChecksum = 0;  // of the first 64 KB
};

// The stamp of the open file `descriptor` (read without moving its position); nothing when it
// cannot be read.
std::optional<ContainerStamp> StampOf(int descriptor);

// Where the copy lives inside the cache folder `cacheFolder`.
QString InflatedCachePath(const QString& cacheFolder);

// A copy that was found whole and made from the container with the given stamp.
class InflatedCache {
public:
    // Checks the copy's header against `stamp` and the checksums of the front, the clips and the
    // fonts in `keep`; nothing when any of it fails or there is no copy.
    static std::unique_ptr<InflatedCache> Open(const QString& cacheFolder, const ContainerStamp& stamp,
                                               const FontsToKeep& keep);
    // The inflated stream, valid for the rest of the process once anything was taken from it.
    const char* Stream() const;
    // The length of font `k` (0 to 3), 0 when its block holds no font.
    std::int64_t FontLength(int k) const { return fontLength_[std::size_t(k)]; }

private:
    InflatedCache() = default;
    std::unique_ptr<platform::MappedCacheFile> file_;
    std::array<std::int64_t, 4> fontLength_{};
};

// Writes a copy while the container is inflated: every inflated byte goes to Add, in any order;
// once the whole stream was checked, Publish gives the copy its name.
class InflatedCacheWriter {
public:
    static std::unique_ptr<InflatedCacheWriter> Create(const QString& cacheFolder, const ContainerStamp& stamp);
    void Add(std::int64_t at, const char* bytes, std::int64_t size);
    // Only for a stream that inflated whole and matched its check value. False when the copy could
    // not be written; nothing is then left in the cache folder.
    bool Publish();

private:
    InflatedCacheWriter() = default;
    std::unique_ptr<platform::CacheFileWriter> file_;
    QString path_;
    ContainerStamp stamp_;
};

}  // namespace quorvel
