#include "media/container_stream.h"

#include "media/container.h"
#include "media/fast_inflate.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/content/container_layout.h"

#include <cerrno>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __unix__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorvel {
namespace {

// Every call of inflate() ends by copying up to 32 KB into its window and takes its slow path at
// the edges of its buffers, so the pieces are large. Output pieces are small enough that the
// pages PrepareForWriting maps for one are still in the cache when zlib fills them.
constexpr qsizetype kFilePiece = qsizetype(1) << 18;
constexpr std::int64_t kOutputPiece = std::int64_t(1) << 18;  // also how often a stop is noticed
constexpr std::int64_t kScratchSize = 65536;                   // stays in the cache while skipping
constexpr qsizetype kMaxInput = qsizetype(1) << 30;            // zlib counts in 32 bits

class FileSource : public ContainerSource {
public:
    FileSource(std::unique_ptr<QFile> file, QString name) : ContainerSource(std::move(name)), file_(std::move(file))
    {
    }

    QByteArrayView Next() override
    {
        if (!buffer_) {  // on the loading thread
            buffer_ = std::make_unique_for_overwrite<char[]>(std::size_t(kFilePiece));
            PrepareForWriting(buffer_.get(), kFilePiece);
        }
        const qint64 got = file_->read(buffer_.get(), kFilePiece);
        if (got < 0)
            throw ContainerError(QStringLiteral("Cannot read file \"%1\". %2")
                                     .arg(Name(), file_->errorString())
                                     .toStdString());
        return {buffer_.get(), qsizetype(got)};
    }

    int Descriptor() const override { return file_->handle(); }

    void Rewind() override
    {
        if (!file_->seek(0))
            throw ContainerError(QStringLiteral("Cannot read file \"%1\". %2")
                                     .arg(Name(), file_->errorString())
                                     .toStdString());
    }

private:
    std::unique_ptr<QFile> file_;
    std::unique_ptr<char[]> buffer_;
};

class BytesSource : public ContainerSource {
public:
    BytesSource(const QByteArray& bytes, QString name) : ContainerSource(std::move(name)), bytes_(bytes) {}

    QByteArrayView Next() override
    {
        const qsizetype take = std::min(kMaxInput, bytes_.size() - position_);
        const QByteArrayView piece(bytes_.constData() + position_, take);
        position_ += take;
        return piece;
    }

    void Rewind() override { position_ = 0; }

private:
    QByteArray bytes_;  // shares the caller's bytes
    qsizetype position_ = 0;
};

}  // namespace

void PrepareForWriting(char* data, std::int64_t size)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(data) + std::uintptr_t(size)) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);  // older kernels: EINVAL, no harm
#else
    (void)data;
    (void)size;
#endif
}

// Only a regular file of a size a container can have is read: a pipe would block the start for
// good, and a device or a huge file would be inflated without end. The file is opened without
// blocking, so that a pipe is seen for what it is before anything waits on it.
std::unique_ptr<ContainerSource> ContainerSource::OpenFile(const QString& path)
{
    const QString shown = QFileInfo(path).absoluteFilePath();
    const auto refuse = [&](const QString& reason) {
        return ContainerError(QStringLiteral("Cannot open file \"%1\". %2").arg(shown, reason).toStdString());
    };
    auto file = std::make_unique<QFile>(path);
#ifdef __unix__
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw refuse(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw refuse(QStringLiteral("It is not a regular file."));
    }
    const std::int64_t largest = std::int64_t(compressBound(uLong(container::kInflatedSize)));
    if (status.st_size > largest) {
        ::close(fd);
        throw ContainerError(QStringLiteral("The data container \"%1\" is damaged: it is %2 bytes long, more than "
                                            "a container can be (%3).")
                                 .arg(shown)
                                 .arg(std::int64_t(status.st_size))
                                 .arg(largest)
                                 .toStdString());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw refuse(file->errorString());
    }
#else
    if (!file->open(QIODevice::ReadOnly))
        throw refuse(file->errorString());
#endif
    return std::make_unique<FileSource>(std::move(file), QDir::toNativeSeparators(shown));
}

std::unique_ptr<ContainerSource> ContainerSource::FromBytes(const QByteArray& compressed, const QString& name)
{
    return std::make_unique<BytesSource>(compressed, name);
}

ContainerInflater::ContainerInflater(ContainerSource& source, const std::atomic<bool>* stop, Engine engine)
    : source_(source), stop_(stop)
{
    if (engine == Engine::Fastest)
        fast_ = FastInflate::Create();
    if (!fast_)
        ToZlib();
}

ContainerInflater::~ContainerInflater()
{
    if (zlibStarted_)
        inflateEnd(&stream_);
}

std::int64_t ContainerInflater::Read(char* dest, std::int64_t size)
{
    if (!dest && !scratch_)
        scratch_ = std::make_unique_for_overwrite<char[]>(std::size_t(kScratchSize));
    std::int64_t done = 0;
    while (done < size && !finished_) {
        if (stop_ && stop_->load(std::memory_order_relaxed))
            throw ContainerLoadStopped{};
        const std::int64_t want = std::min(size - done, dest ? kOutputPiece : kScratchSize);
        char* const out = dest ? dest + done : scratch_.get();
        if (dest)
            PrepareForWriting(out, want);
        if (fast_) {
            const std::int64_t got = FastStep(out, want);
            if (!fast_) {  // zlib took over and inflates this call's bytes again
                done = 0;
                continue;
            }
            if (sink_ && got > 0)
                sink_(total_ + done, out, got);
            done += got;
            continue;
        }
        stream_.next_out = reinterpret_cast<Bytef*>(out);
        stream_.avail_out = uInt(want);
        ZlibStep();
        const std::int64_t got = want - std::int64_t(stream_.avail_out);
        if (sink_ && got > 0)
            sink_(total_ + done, out, got);
        done += got;
    }
    total_ += done;
    return done;
}

std::int64_t ContainerInflater::Drain()
{
    while (Read(nullptr, kScratchSize) > 0) {
    }
    return total_;
}

QByteArrayView ContainerInflater::NextPiece()
{
    const QByteArrayView piece = source_.Next();
    sourceDone_ = piece.isEmpty();
    return piece;
}

// Fills `out` as far as the fast inflater can. Hands over to zlib when the stream is damaged or
// its bytes end early: zlib is what says why.
std::int64_t ContainerInflater::FastStep(char* out, std::int64_t size)
{
    std::int64_t produced = 0;
    while (produced < size) {
        if (fast_->NeedsInput()) {
            if (sourceDone_) {
                ToZlib();
                return 0;
            }
            const QByteArrayView piece = NextPiece();
            fast_->Feed(piece.data(), piece.size());
            continue;
        }
        switch (fast_->Inflate(out + produced, size - produced, produced)) {
        case FastInflate::Step::Going:
            break;
        case FastInflate::Step::Ended:
            finished_ = true;
            return produced;
        case FastInflate::Step::Trouble:
            ToZlib();
            return 0;
        }
    }
    return produced;
}

// Starts zlib on the stream from its first byte and lets it inflate, unseen, what the fast
// inflater already delivered. Damage zlib meets on the way is reported from here.
void ContainerInflater::ToZlib()
{
    const bool replay = fast_ != nullptr;
    fast_.reset();
    if (inflateInit(&stream_) != Z_OK)
        throw ContainerError(
            QStringLiteral("Out of memory while reading \"%1\".").arg(source_.Name()).toStdString());
    zlibStarted_ = true;
    if (!replay)
        return;
    source_.Rewind();
    sourceDone_ = false;
    if (!scratch_)
        scratch_ = std::make_unique_for_overwrite<char[]>(std::size_t(kScratchSize));
    std::int64_t skipped = 0;
    while (skipped < total_ && !finished_) {
        const std::int64_t want = std::min(total_ - skipped, kScratchSize);
        stream_.next_out = reinterpret_cast<Bytef*>(scratch_.get());
        stream_.avail_out = uInt(want);
        ZlibStep();
        skipped += want - stream_.avail_out;
    }
}

// Runs inflate() until the output piece is full, the stream ends or it fails.
void ContainerInflater::ZlibStep()
{
    while (stream_.avail_out > 0) {
        if (stream_.avail_in == 0 && !sourceDone_) {
            const QByteArrayView piece = NextPiece();
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
            stream_.avail_in = uInt(piece.size());
        }
        const int rc = inflate(&stream_, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) {
            finished_ = true;
            return;
        }
        // zlib's own word for the fault comes first, then which file and what zlib found.
        if (rc == Z_BUF_ERROR && sourceDone_ && stream_.avail_in == 0)
            throw ContainerError(QStringLiteral("%1: the data container \"%2\" is incomplete: its compressed data "
                                                "ends after %3 bytes, before the end of its stream.")
                                     .arg(QString::fromLatin1(zError(rc)), source_.Name())
                                     .arg(std::uint64_t(stream_.total_in))
                                     .toStdString());
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            throw ContainerError(QStringLiteral("%1: the data container \"%2\" is damaged%3.")
                                     .arg(QString::fromLatin1(zError(rc)), source_.Name(),
                                          stream_.msg ? QStringLiteral(" (%1)").arg(QString::fromLatin1(stream_.msg))
                                                      : QString())
                                     .toStdString());
    }
}

}  // namespace quorvel
