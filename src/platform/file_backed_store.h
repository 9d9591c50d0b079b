#pragma once
// Large blocks the game reads only now and then (the voice clips, the fonts) kept in a file the
// kernel caches, instead of on the heap: the file has no name, so it vanishes with the process,
// and its pages are mapped read-only, so the process holds only the pages it reads, and the kernel
// may write them back to disk and drop them when memory runs short.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace quorvel::platform {

// The player's cache folder ($XDG_CACHE_HOME, else ~/.cache), made as the XDG rules ask when it is
// not there yet; empty when it cannot be made.
QString CacheFolder();

class FileBackedStore {
public:
    // Reads up to `size` bytes into `buffer` and returns how many it read; fewer only at the end.
    using Reader = std::function<std::int64_t(char* buffer, std::int64_t size)>;

    // An unnamed file on the file system of `folder`; nothing when that file system cannot hold one
    // (no such folder, no right to write, no unnamed files), and the caller keeps its blocks on the
    // heap.
    static std::unique_ptr<FileBackedStore> Open(const QString& folder);
    ~FileBackedStore();
    FileBackedStore(const FileBackedStore&) = delete;
    FileBackedStore& operator=(const FileBackedStore&) = delete;

    // A block of `size` bytes: `head`, then what `read` gives. Fewer bytes when `read` ends early.
    // The bytes stay mapped until the process ends, so the QByteArray and every copy of it stay
    // valid for good. When the file cannot take the block (a full disk), the block comes back on
    // the heap, whole all the same.
    QByteArray Keep(QByteArrayView head, std::int64_t size, const Reader& read);

private:
    explicit FileBackedStore(int descriptor) : descriptor_(descriptor) {}
    QByteArray OnHeap(QByteArrayView more, std::int64_t inFile, std::int64_t size, const Reader& read);

    int descriptor_;
    std::int64_t end_ = 0;  // where the next block starts, on a page boundary
};

}  // namespace quorvel::platform
