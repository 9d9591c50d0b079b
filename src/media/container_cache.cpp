/*
 * Keeps the inflated container as a file in the cache folder, with a 4096-byte page for a Header
 * and then the stream at kStreamOffset. While the container inflates, InflatedCacheWriter::Add
 * puts each stretch at its stream position. Publish then reads the fonts' lengths back from the
 * written bytes, checksums the front, the voice clips block and each font, fills and checksums the
 * header, writes it at offset 0 and hands the file to CacheFileWriter::Publish.
 * InflatedCache::Open maps that file and accepts it only when the header matches the
 * ContainerStamp that StampOf takes from the container, and every range it checks matches its
 * stored checksum.
 */
#include "media/container_cache.h"

#include "core/content/container_layout.h"
#include "core/content/font_length.h"
#include "platform/whole_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zlib.h>

#ifdef QUORVEL_HAVE_ISAL
#include <isa-l/crc.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace quorvel {
namespace {

using namespace container;

constexpr char kMagic[8] = {'Q', 'V', 'L', 'I', 'N', 'F', 'L', '1'};
constexpr std::uint32_t kFormat = 1;
constexpr std::int64_t kStreamOffset = 4096;  // the header's page, then the stream
constexpr std::int64_t kFileSize = kStreamOffset + kInflatedSize;
constexpr std::int64_t kHeadSize = 65536;
// The front is everything before the voice clips block, so range 0 starts at stream offset 0 and
// ends where range 1 begins.
constexpr std::int64_t kFrontSize = kBlocks[kVoiceClipsBlock].offset;
constexpr std::int64_t kChecksumPiece = 64 * 1024;  // under malloc's threshold for a mapping of its own

// The parts the game reads, each with a checksum: the front, the clips, the four fonts.
constexpr int kRangeCount = 2 + kFontCount;

// Read and written as one block of bytes at file offset 0; fontLength and rangeChecksum use the
// same indexes as RangeOf.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t headChecksum;
    std::int64_t containerSize;
    std::int64_t containerModifiedNs;
    std::int64_t inflatedSize;
    // 0 where the block held no font when the copy was written.
    std::int64_t fontLength[kFontCount];
    std::uint32_t rangeChecksum[kRangeCount];
    std::uint32_t headerChecksum;  // of everything above
};

// ChecksumAt chains calls over consecutive pieces through `crc`; without ISA-L, zlib's crc32 takes
// a uInt length, so the loop feeds it at most 1 GiB per call.
std::uint32_t Checksum(std::uint32_t crc, const char* bytes, std::int64_t size)
{
#ifdef QUORVEL_HAVE_ISAL
    return crc32_gzip_refl(crc, reinterpret_cast<const unsigned char*>(bytes), std::uint64_t(size));
#else
    while (size > 0) {
        const uInt piece = uInt(std::min<std::int64_t>(size, 1 << 30));
        crc = std::uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(bytes), piece));
        bytes += piece;
        size -= piece;
    }
    return crc;
#endif
}

std::uint32_t HeaderChecksum(const Header& header)
{
    // Covers every byte before headerChecksum, so the stored value is not part of its own
    // checksum.
    return Checksum(0, reinterpret_cast<const char*>(&header), std::int64_t(offsetof(Header, headerChecksum)));
}

// Read through a small buffer rather than the mapping, so that checking the copy does not make
// its pages part of the process.
bool ChecksumAt(int descriptor, std::int64_t at, std::int64_t size, std::uint32_t& crc)
{
    // An empty range leaves crc at 0 and returns true, which is what Publish stores for a font of
    // length 0, so Open's later check agrees.
    crc = 0;
    // A 150 KB range is read in three pieces of 64 KB, 64 KB and 22 KB; a range under 64 KB gets a
    // buffer of just its own size.
    std::vector<char> piece(std::size_t(std::min(size, kChecksumPiece)));
    while (size > 0) {
        const std::int64_t n = std::min<std::int64_t>(size, std::int64_t(piece.size()));
        // Open treats false as a copy that does not match, Publish as a copy that cannot be
        // written.
        if (!platform::ReadAt(descriptor, piece.data(), n, at))
            return false;
        crc = Checksum(crc, piece.data(), n);
        at += n;
        size -= n;
    }
    return true;
}

struct Range {
    std::int64_t offset;
    std::int64_t size;
};

// Offsets are stream positions, without kStreamOffset. A font range runs only to the length its
// directory gave, so the rest of its block is never checked.
Range RangeOf(int range, const std::int64_t (&fontLength)[kFontCount])
{
    if (range == 0)
        return {0, kFrontSize};
    if (range == 1)
        return {kBlocks[kVoiceClipsBlock].offset, kBlocks[kVoiceClipsBlock].size};
    const int k = range - 2;
    return {kBlocks[kFirstFontBlock + k].offset, fontLength[k]};
}

// The length of the font at the start of a block as its table directory tells it, 0 for none.
std::int64_t FontLengthAt(int descriptor, const Block& block)
{
    // These 12 bytes are enough for FontDirectorySize to tell how large the whole directory is,
    // before reading it.
    unsigned char header[12] = {};
    if (!platform::ReadAt(descriptor, reinterpret_cast<char*>(header), sizeof header, kStreamOffset + block.offset))
        return 0;
    const std::size_t directorySize = FontDirectorySize(header, sizeof header);
    // An unrecognised directory, or one larger than the block, means no font.
    if (directorySize == 0 || std::int64_t(directorySize) > block.size)
        return 0;
    std::vector<unsigned char> directory(directorySize);
    if (!platform::ReadAt(descriptor, reinterpret_cast<char*>(directory.data()), std::int64_t(directorySize),
                          kStreamOffset + block.offset))
        return 0;
    const std::size_t length = FontLengthFromDirectory(directory.data(), directory.size());
    // The length must cover the directory itself and fit inside the block.
    if (length < directorySize || std::int64_t(length) > block.size)
        return 0;
    return std::int64_t(length);
}

}  // namespace

std::optional<ContainerStamp> StampOf(int descriptor)
{
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // A 10,000-byte file is checksummed whole; anything from 64 KB up has only its first 64 KB
    // checksummed.
    const std::int64_t head = std::min<std::int64_t>(kHeadSize, status.st_size);
    std::vector<char> bytes(static_cast<std::size_t>(head));
    if (!platform::ReadAt(descriptor, bytes.data(), head, 0))
        return std::nullopt;
    // Seconds times 10^9 plus the nanosecond part of the modification time.
    return ContainerStamp{std::int64_t(status.st_size),
                          std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                          Checksum(0, bytes.data(), head)};
}

QString InflatedCachePath(const QString& cacheFolder)
{
    return QDir(cacheFolder).filePath(QStringLiteral("quorvel/data0.inflated"));
}

std::unique_ptr<InflatedCache> InflatedCache::Open(const QString& cacheFolder, const ContainerStamp& stamp,
                                                   const FontsToKeep& keep)
{
    if (cacheFolder.isEmpty())
        return nullptr;
    auto file = platform::MappedCacheFile::Open(InflatedCachePath(cacheFolder), kFileSize);
    if (!file)
        return nullptr;
    Header header{};
    // Any header field that disagrees, such as a stamp from a container changed since, rejects the
    // copy before any range is read.
    const bool fits = platform::ReadAt(file->descriptor, reinterpret_cast<char*>(&header), sizeof header, 0) &&
                      std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.format == kFormat &&
                      header.headerChecksum == HeaderChecksum(header) && header.containerSize == stamp.size &&
                      header.containerModifiedNs == stamp.modifiedNs && header.headChecksum == stamp.headChecksum &&
                      header.inflatedSize == kInflatedSize;
    bool whole = fits;
    for (int range = 0; range < kRangeCount && whole; ++range) {
        const bool font = range >= 2;
        const int k = range - 2;
        // A font recorded with a length must still have that length by its directory in the copy;
        // a font recorded as absent is not looked at again.
        if (font && header.fontLength[k] != 0 &&
            header.fontLength[k] != FontLengthAt(file->descriptor, kBlocks[kFirstFontBlock + k]))
            whole = false;
        // Fonts outside `keep` skip the checksum, though their length was still compared above;
        // once any check fails, the rest are passed over.
        if (!whole || (font && !keep[std::size_t(k)]))
            continue;
        const Range r = RangeOf(range, header.fontLength);
        std::uint32_t crc = 0;
        whole = ChecksumAt(file->descriptor, kStreamOffset + r.offset, r.size, crc) &&
                crc == header.rangeChecksum[range];
    }
    if (!whole) {
        file->Unmap();
        return nullptr;
    }
    auto cache = std::unique_ptr<InflatedCache>(new InflatedCache());
    cache->file_ = std::move(file);
    for (int k = 0; k < kFontCount; ++k)
        cache->fontLength_[std::size_t(k)] = header.fontLength[k];
    return cache;
}

const char* InflatedCache::Stream() const { return file_->data + kStreamOffset; }

std::unique_ptr<InflatedCacheWriter> InflatedCacheWriter::Create(const QString& cacheFolder,
                                                                 const ContainerStamp& stamp)
{
    if (cacheFolder.isEmpty())
        return nullptr;
    const QString path = InflatedCachePath(cacheFolder);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkdir(folder))  // inside the cache folder, which is there or not used at all
            return nullptr;
        // The new folder is open to its owner alone.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    auto file = platform::CacheFileWriter::Create(folder, kFileSize);
    if (!file)
        return nullptr;
    auto writer = std::unique_ptr<InflatedCacheWriter>(new InflatedCacheWriter());
    writer->file_ = std::move(file);
    writer->path_ = path;
    writer->stamp_ = stamp;
    return writer;
}

void InflatedCacheWriter::Add(std::int64_t at, const char* bytes, std::int64_t size)
{
    // `at` is a stream position as the inflater's sink reports it, so a stretch that comes twice
    // lands on the same bytes.
    file_->Write(kStreamOffset + at, bytes, size);
}

bool InflatedCacheWriter::Publish()
{
    if (!file_->Good())
        return false;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.headChecksum = stamp_.headChecksum;
    header.containerSize = stamp_.size;
    header.containerModifiedNs = stamp_.modifiedNs;
    header.inflatedSize = kInflatedSize;
    const int descriptor = file_->Descriptor();
    // The lengths are read back from the bytes just written, the same way Open compares them.
    for (int k = 0; k < kFontCount; ++k)
        header.fontLength[k] = FontLengthAt(descriptor, kBlocks[kFirstFontBlock + k]);
    // Every range is checksummed, all fonts included, so Open can check whichever fonts its caller
    // keeps.
    for (int range = 0; range < kRangeCount; ++range) {
        const Range r = RangeOf(range, header.fontLength);
        if (!ChecksumAt(descriptor, kStreamOffset + r.offset, r.size, header.rangeChecksum[range]))
            return false;
    }
    header.headerChecksum = HeaderChecksum(header);
    // The header goes in last, once its checksum covers all the other fields; the file is given
    // path_ only after that.
    file_->Write(0, reinterpret_cast<const char*>(&header), sizeof header);
    return file_->Publish(path_);
}

}  // namespace quorvel
