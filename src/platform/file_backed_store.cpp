#include "platform/file_backed_store.h"
#include "platform/whole_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <vector>

namespace quorvel::platform {
namespace {

constexpr std::int64_t kChunk = 64 * 1024;

}  // namespace

QString CacheFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (folder.isEmpty())
        return {};
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder))
            return {};
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder;
}

std::unique_ptr<FileBackedStore> FileBackedStore::Open(const QString& folder)
{
    if (folder.isEmpty())
        return nullptr;
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return nullptr;
    return std::unique_ptr<FileBackedStore>(new FileBackedStore(descriptor));
}

FileBackedStore::~FileBackedStore()
{
    // The mappings handed out keep the file's pages; the name was never there.
    ::close(descriptor_);
}

QByteArray FileBackedStore::Keep(QByteArrayView head, std::int64_t size, const Reader& read)
{
    const std::int64_t start = end_;
    head = head.first(std::min<qsizetype>(head.size(), qsizetype(std::max<std::int64_t>(size, 0))));
    // Room for the whole block first: a full disk sends the block to the heap before anything of
    // it is read.
    if (size <= 0 || ::posix_fallocate(descriptor_, start, size) != 0)
        return OnHeap(head, 0, size, read);
    if (!WriteAt(descriptor_, head.data(), head.size(), start))
        return OnHeap(head, 0, size, read);
    std::int64_t written = head.size();
    std::vector<char> chunk(std::size_t(std::min(kChunk, std::max<std::int64_t>(size - written, 1))));
    while (written < size) {
        const std::int64_t want = std::min<std::int64_t>(std::int64_t(chunk.size()), size - written);
        const std::int64_t got = std::max<std::int64_t>(read(chunk.data(), want), 0);
        if (!WriteAt(descriptor_, chunk.data(), got, start + written))
            return OnHeap(QByteArrayView(chunk.data(), qsizetype(got)), written, size, got < want ? nullptr : read);
        written += got;
        if (got < want)
            break;
    }
    (void)::ftruncate(descriptor_, start + written);  // a short block gives back the rest of its room
    if (written == 0)
        return {};
    void* mapped = ::mmap(nullptr, std::size_t(written), PROT_READ, MAP_SHARED, descriptor_, start);
    if (mapped == MAP_FAILED)
        return OnHeap({}, written, written, nullptr);
    const std::int64_t page = ::sysconf(_SC_PAGESIZE);
    end_ = (start + written + page - 1) / page * page;
    return QByteArray::fromRawData(static_cast<const char*>(mapped), qsizetype(written));
}

// The block on the heap after all: the `inFile` bytes it has in the file so far, then `more`
// bytes already read, then the rest from `read` (none when the reader has ended). The file gives
// back what it held of the block.
QByteArray FileBackedStore::OnHeap(QByteArrayView more, std::int64_t inFile, std::int64_t size, const Reader& read)
{
    const std::int64_t start = end_;
    QByteArray block(qsizetype(std::max<std::int64_t>(size, 0)), Qt::Uninitialized);
    // Bytes just written are still in the kernel's cache; failing to read them back is an I/O error.
    if (!ReadAt(descriptor_, block.data(), inFile, start))
        throw std::runtime_error("The voice and font data could not be read back from a temporary file.");
    (void)::ftruncate(descriptor_, start);
    std::int64_t got = inFile;
    const std::int64_t fromMore = std::min<std::int64_t>(more.size(), size - got);
    std::copy(more.data(), more.data() + fromMore, block.data() + got);
    got += fromMore;
    if (read && got < size)
        got += std::max<std::int64_t>(read(block.data() + got, size - got), 0);
    block.truncate(qsizetype(got));
    return block;
}

}  // namespace quorvel::platform
