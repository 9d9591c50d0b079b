#include "comm/model/container.h"

#include "comm/model/container_layout.h"
#include "comm/model/font_length.h"
#include "comm/model/text_decoding.h"

#include <QFile>
#include <QFileInfo>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace quorvel {
namespace {

// Inflates the container straight into the buffers that are kept, so the 25 MB whole is never held.
class Inflater {
public:
    using Source = std::function<qsizetype(char*, qsizetype)>;  // fills a buffer, 0 at the end

    Inflater(Source source, QString name) : source_(std::move(source)), name_(std::move(name))
    {
        if (inflateInit(&stream_) != Z_OK)
            throw ContainerError(QStringLiteral("Out of memory while reading \"%1\".").arg(name_).toStdString());
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Fills `size` bytes at `dest` (nullptr: skips them). Returns how many bytes were delivered.
    std::int64_t Read(char* dest, std::int64_t size)
    {
        std::int64_t done = 0;
        while (done < size && !finished_) {
            const std::int64_t want = std::min<std::int64_t>(size - done, dest ? (1 << 30) : qsizetype(sizeof scratch_));
            stream_.next_out = reinterpret_cast<Bytef*>(dest ? dest + done : scratch_);
            stream_.avail_out = uInt(want);
            Step();
            done += want - stream_.avail_out;
        }
        total_ += done;
        return done;
    }

    // Inflates whatever follows the last block, only to learn the stream's true length.
    std::int64_t Drain()
    {
        while (Read(nullptr, sizeof scratch_) > 0) {
        }
        return total_;
    }

    std::int64_t Total() const { return total_; }

private:
    void Step()
    {
        if (stream_.avail_in == 0 && !sourceDone_) {
            const qsizetype got = source_(input_, sizeof input_);
            if (got < 0)
                throw ContainerError(QStringLiteral("Cannot read file \"%1\".").arg(name_).toStdString());
            if (got == 0)
                sourceDone_ = true;
            stream_.next_in = reinterpret_cast<Bytef*>(input_);
            stream_.avail_in = uInt(got);
        }
        const int rc = inflate(&stream_, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) {
            finished_ = true;
            return;
        }
        if (rc == Z_BUF_ERROR && sourceDone_ && stream_.avail_in == 0)
            throw ContainerError(zError(Z_BUF_ERROR));  // the stream ends before its trailer
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            throw ContainerError(stream_.msg && rc == Z_DATA_ERROR ? zError(rc) : zError(rc));
    }

    Source source_;
    QString name_;
    z_stream stream_{};
    char input_[65536];
    char scratch_[65536];
    bool sourceDone_ = false;
    bool finished_ = false;
    std::int64_t total_ = 0;
};

QByteArray ReadBlock(Inflater& in, std::int64_t size)
{
    QByteArray block(qsizetype(size), Qt::Uninitialized);
    const std::int64_t got = in.Read(block.data(), size);
    if (got < size)
        std::fill(block.begin() + got, block.end(), '\0');
    return block;
}

// A font block keeps only the font itself; the zero padding behind it is skipped. The font's buffer
// is allocated at its exact length once the table directory tells it: Qt keeps that very buffer for
// as long as the font is installed, so growing one would hold the spare capacity for good.
QByteArray ReadFontBlock(Inflater& in, std::int64_t blockSize)
{
    unsigned char header[12] = {};
    std::int64_t used = in.Read(reinterpret_cast<char*>(header), sizeof header);
    const std::size_t directorySize = FontDirectorySize(header, std::size_t(used));
    if (directorySize == 0 || std::int64_t(directorySize) > blockSize) {
        in.Read(nullptr, blockSize - used);
        return {};
    }
    std::vector<unsigned char> directory(directorySize);
    std::copy(header, header + 12, directory.begin());
    used += in.Read(reinterpret_cast<char*>(directory.data()) + 12, std::int64_t(directorySize) - 12);
    const std::size_t length = FontLengthFromDirectory(directory.data(), directory.size());
    if (length < directorySize || std::int64_t(length) > blockSize) {
        in.Read(nullptr, blockSize - used);
        return {};
    }
    QByteArray font(qsizetype(length), Qt::Uninitialized);
    std::copy(directory.begin(), directory.end(), font.data());
    used += in.Read(font.data() + directorySize, qsizetype(length - directorySize));
    in.Read(nullptr, blockSize - used);
    return font;
}

// Zero bytes after the last line are the block's padding, not text: a UTF-16 block drops them in
// pairs so that no half character is left.
QByteArray WithoutPadding(QByteArray block)
{
    qsizetype end = block.size();
    while (end > 0 && block[end - 1] == '\0')
        --end;
    const bool utf16 = block.startsWith("\xFF\xFE") || block.startsWith("\xFE\xFF");
    if (utf16 && end % 2)
        ++end;
    block.truncate(end);
    return block;
}

ContainerData Load(Inflater& in, const QString& name)
{
    using namespace container;
    ContainerData data;
    data.ImageBlock = ReadBlock(in, kBlocks[kImageBlock].size);
    QStringList* lists[] = {&data.LevelChars, &data.CharMeanings, &data.CharPinyin, &data.VoiceIndex};
    for (int i = 0; i < 4; ++i) {
        *lists[i] = DecodeLines(WithoutPadding(ReadBlock(in, kBlocks[kLevelCharsBlock + i].size)));
        // A short text is padded with empty lines; they are not part of the list.
        while (!lists[i]->isEmpty() && lists[i]->constLast().isEmpty())
            lists[i]->removeLast();
        lists[i]->squeeze();  // the padding's lines made it thousands of entries long; it lives on
    }
    data.VoiceClips = ReadBlock(in, kBlocks[kVoiceClipsBlock].size);
    for (int i = 0; i < kFontCount; ++i)
        data.FontBlocks[i] = ReadFontBlock(in, kBlocks[kFirstFontBlock + i].size);

    const std::int64_t total = in.Drain();
    if (total != kInflatedSize)
        throw ContainerError(QStringLiteral("The data container \"%1\" is incomplete or damaged: it holds %2 bytes "
                                            "instead of %3.")
                                 .arg(name)
                                 .arg(total)
                                 .arg(kInflatedSize)
                                 .toStdString());
    return data;
}

}  // namespace

ContainerData LoadContainer(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ContainerError(QStringLiteral("Cannot open file \"%1\". %2")
                                 .arg(QFileInfo(path).absoluteFilePath(), file.errorString())
                                 .toStdString());
    auto in = std::make_unique<Inflater>([&](char* buf, qsizetype n) { return file.read(buf, n); },
                                         QFileInfo(path).fileName());
    return Load(*in, QFileInfo(path).fileName());
}

ContainerData LoadContainerFromBytes(const QByteArray& compressed, const QString& name)
{
    qsizetype pos = 0;
    auto in = std::make_unique<Inflater>(
        [&](char* buf, qsizetype n) {
            const qsizetype take = std::min(n, compressed.size() - pos);
            std::copy_n(compressed.constData() + pos, take, buf);
            pos += take;
            return take;
        },
        name);
    return Load(*in, name);
}

}  // namespace quorvel
