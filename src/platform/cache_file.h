#pragma once
// A file of the player's cache folder that readers only ever see whole: it is written while it has
// no name, then named in one step, so a reader finds the earlier file or the new one, never half of
// one. Its pages are mapped for the rest of the process: a cache cleared meanwhile takes only the
// name, and whatever was handed out of the mapping stays readable.
#include <QString>

#include <cstdint>
#include <memory>

namespace quorvel::platform {

class CacheFileWriter {
public:
    // An unnamed file of `size` bytes (all zeros, taking no disk yet) on the file system of
    // `folder`, mapped read-only; nothing when that file system cannot hold one.
    static std::unique_ptr<CacheFileWriter> Create(const QString& folder, std::int64_t size);
    ~CacheFileWriter();
    CacheFileWriter(const CacheFileWriter&) = delete;
    CacheFileWriter& operator=(const CacheFileWriter&) = delete;

    // Writes `size` bytes at `at`. Whole pages of zeros are left out: the file reads zeros there
    // anyway and the disk holds nothing for them. After the first failure (a full disk) nothing
    // more is written and the file is never named.
    void Write(std::int64_t at, const char* bytes, std::int64_t size);
    bool Good() const { return good_; }
    int Descriptor() const { return descriptor_; }

    // Names the file `path` (mode 0600), replacing a file of that name in one step. False when it
    // failed or anything written failed; nothing is then left behind.
    bool Publish(const QString& path);

private:
    CacheFileWriter(int descriptor, std::int64_t size) : descriptor_(descriptor), size_(size) {}
    void WriteRun(std::int64_t at, const char* bytes, std::int64_t size);

    int descriptor_;
    std::int64_t size_;
    bool good_ = true;
};

// A file mapped read-only for the rest of the process, with its descriptor for reading beside
// the mapping.
struct MappedCacheFile {
    const char* data = nullptr;
    std::int64_t size = 0;
    int descriptor = -1;

    MappedCacheFile() = default;
    ~MappedCacheFile();
    MappedCacheFile(const MappedCacheFile&) = delete;
    MappedCacheFile& operator=(const MappedCacheFile&) = delete;

    // Maps `path` when it is a regular file of exactly `size` bytes; nothing otherwise.
    static std::unique_ptr<MappedCacheFile> Open(const QString& path, std::int64_t size);
    // Gives the mapping back: only for a file nothing was taken from.
    void Unmap();
};

}  // namespace quorvel::platform
