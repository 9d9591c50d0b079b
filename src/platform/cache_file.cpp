#include "platform/cache_file.h"
#include "platform/whole_file_io.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvel::platform {
namespace {

constexpr std::int64_t kPage = 4096;

bool AllZero(const char* bytes, std::int64_t size)
{
    static const char zeros[kPage] = {};
    return std::memcmp(bytes, zeros, std::size_t(size)) == 0;
}

}  // namespace

std::unique_ptr<CacheFileWriter> CacheFileWriter::Create(const QString& folder, std::int64_t size)
{
    if (folder.isEmpty() || size <= 0)
        return nullptr;
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return nullptr;
    if (::ftruncate(descriptor, size) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<CacheFileWriter>(new CacheFileWriter(descriptor, size));
}

CacheFileWriter::~CacheFileWriter() { ::close(descriptor_); }

void CacheFileWriter::Write(std::int64_t at, const char* bytes, std::int64_t size)
{
    if (!good_)
        return;
    if (at < 0 || size < 0 || at + size > size_) {
        good_ = false;
        return;
    }
    // Runs of pages that hold anything are written in one call each; pages of zeros are skipped.
    std::int64_t runStart = 0;
    std::int64_t i = 0;
    while (i < size && good_) {
        const std::int64_t pageEnd = std::min(size, (at + i) / kPage * kPage + kPage - at);
        const bool wholePage = (at + i) % kPage == 0 && pageEnd - i == kPage;
        if (wholePage && AllZero(bytes + i, kPage)) {
            WriteRun(at + runStart, bytes + runStart, i - runStart);
            runStart = pageEnd;
        }
        i = pageEnd;
    }
    WriteRun(at + runStart, bytes + runStart, size - runStart);
}

void CacheFileWriter::WriteRun(std::int64_t at, const char* bytes, std::int64_t size)
{
    if (good_ && !WriteAt(descriptor_, bytes, size, at))
        good_ = false;
}

bool CacheFileWriter::Publish(const QString& path)
{
    if (!good_)
        return false;
    // The unnamed file gets a name of its own beside the target first (a link cannot replace a
    // name), which then replaces the target in one step.
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".part-" + QByteArray::number(qint64(::getpid()));
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", descriptor_);
    ::unlink(temporary.constData());  // left by an earlier game of this process id that died here
    if (::fchmod(descriptor_, 0600) != 0 ||
        ::linkat(AT_FDCWD, self, AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    if (::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

std::unique_ptr<MappedCacheFile> MappedCacheFile::Open(const QString& path, std::int64_t size)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != size || size <= 0) {
        ::close(descriptor);
        return nullptr;
    }
    void* mapped = ::mmap(nullptr, std::size_t(size), PROT_READ, MAP_SHARED, descriptor, 0);
    if (mapped == MAP_FAILED) {
        ::close(descriptor);
        return nullptr;
    }
    auto file = std::make_unique<MappedCacheFile>();
    file->data = static_cast<const char*>(mapped);
    file->size = size;
    file->descriptor = descriptor;
    return file;
}

// The mapping itself stays unless Unmap gave it back: blocks handed out point into it.
MappedCacheFile::~MappedCacheFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

void MappedCacheFile::Unmap()
{
    if (data)
        ::munmap(const_cast<char*>(data), std::size_t(size));
    data = nullptr;
}

}  // namespace quorvel::platform
