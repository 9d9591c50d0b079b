#include "media/container.h"

#include "core/content/container_layout.h"
#include "core/content/font_length.h"
#include "core/content/text_decoding.h"
#include "media/container_cache.h"
#include "media/container_stream.h"
#include "platform/file_backed_store.h"

#include <algorithm>
#include <vector>

namespace quorvel {
namespace {

[[noreturn]] void ThrowWrongLength(const QString& name, std::int64_t total)
{
    throw ContainerError(QStringLiteral("The data container \"%1\" is incomplete or damaged: it holds %2 bytes "
                                        "instead of %3.")
                             .arg(name)
                             .arg(total)
                             .arg(container::kInflatedSize)
                             .toStdString());
}

// A stream that ends inside a block is short: it is reported with its true length before anything
// of that block is used.
void ExpectBlockEnd(ContainerInflater& in, const QString& name, int block)
{
    const std::int64_t end = container::kBlocks[block].offset + container::kBlocks[block].size;
    if (in.Total() != end)
        ThrowWrongLength(name, in.Drain());
}

using platform::FileBackedStore;

FileBackedStore::Reader ReaderOf(ContainerInflater& in)
{
    return [&in](char* buffer, std::int64_t size) { return in.Read(buffer, size); };
}

QByteArray ReadBlock(ContainerInflater& in, std::int64_t size, FileBackedStore* store = nullptr)
{
    if (store)
        return store->Keep({}, size, ReaderOf(in));

    QByteArray block(qsizetype(size), Qt::Uninitialized);
    const std::int64_t got = in.Read(block.data(), size);
    block.truncate(qsizetype(got));
    return block;
}

// A font block keeps only the font itself; the zero padding behind it is skipped. The font's buffer
// is allocated at its exact length once the table directory tells it: Qt keeps that very buffer for
// as long as the font is installed, so growing one would hold the spare capacity for good. A block
// not kept is inflated past all the same; `found` tells whether it holds a font.
QByteArray ReadFontBlock(ContainerInflater& in, std::int64_t blockSize, bool keep, bool& found,
                         FileBackedStore* store = nullptr)
{
    found = false;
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
    found = true;
    if (!keep) {
        in.Read(nullptr, blockSize - used);
        return {};
    }
    QByteArray font;
    if (store) {
        const QByteArrayView head(reinterpret_cast<const char*>(directory.data()), qsizetype(directorySize));
        font = store->Keep(head, std::int64_t(length), ReaderOf(in));
        used += font.size() - qsizetype(directorySize);
    } else {
        font = QByteArray(qsizetype(length), Qt::Uninitialized);
        std::copy(directory.begin(), directory.end(), font.data());
        used += in.Read(font.data() + directorySize, qsizetype(length - directorySize));
    }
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

// A short text is padded with empty lines; they are not part of the list, which lives as long as
// the game.
template <typename Lines>
Lines WithoutPaddingLines(Lines lines)
{
    while (!lines.isEmpty() && lines.at(lines.size() - 1).isEmpty())
        lines.removeLast();
    lines.squeeze();
    return lines;
}

QStringList ListOf(QByteArray block)
{
    return WithoutPaddingLines(DecodeLines(WithoutPadding(std::move(block))));
}

// The meanings and pinyin, thousands of short lines each, are kept as one text.
TextLines TextLinesOf(QByteArray block)
{
    return WithoutPaddingLines(TextLines::FromText(DecodeText(WithoutPadding(std::move(block)))));
}

QStringList ReadList(ContainerInflater& in, std::int64_t size) { return ListOf(ReadBlock(in, size)); }

TextLines ReadTextLines(ContainerInflater& in, std::int64_t size) { return TextLinesOf(ReadBlock(in, size)); }

// Fills `data` front to back, telling `reached` of each complete part. Every field is written
// once, before its part is reached, and never touched again.
template <typename Reached>
void Load(ContainerInflater& in, const QString& name, ContainerData& data, const FontsToKeep& keep, Reached reached,
          FileBackedStore* store = nullptr)
{
    using namespace container;
    data.ImageBlock = ReadBlock(in, kBlocks[kImageBlock].size);
    ExpectBlockEnd(in, name, kImageBlock);
    data.LevelChars = ReadList(in, kBlocks[kLevelCharsBlock].size);
    ExpectBlockEnd(in, name, kLevelCharsBlock);
    data.CharMeanings = ReadTextLines(in, kBlocks[kMeaningsBlock].size);
    ExpectBlockEnd(in, name, kMeaningsBlock);
    data.CharPinyin = ReadTextLines(in, kBlocks[kPinyinBlock].size);
    ExpectBlockEnd(in, name, kPinyinBlock);
    data.VoiceIndex = ReadList(in, kBlocks[kVoiceIndexBlock].size);
    ExpectBlockEnd(in, name, kVoiceIndexBlock);
    reached(ContainerPart::Front);
    data.VoiceClips = ReadBlock(in, kBlocks[kVoiceClipsBlock].size, store);
    ExpectBlockEnd(in, name, kVoiceClipsBlock);
    reached(ContainerPart::VoiceClips);
    for (int i = 0; i < kFontCount; ++i) {
        data.FontBlocks[i] = ReadFontBlock(in, kBlocks[kFirstFontBlock + i].size, keep[i], data.FontFound[i], store);
        ExpectBlockEnd(in, name, kFirstFontBlock + i);
        reached(ContainerPart(int(ContainerPart::FontKaiti) + i));
    }
    const std::int64_t total = in.Drain();
    if (total != kInflatedSize)
        ThrowWrongLength(name, total);
    reached(ContainerPart::Checked);
}

// The same fields from a copy found whole in the cache: the pictures, clips and fonts stay in its
// mapping, only the lists are decoded.
template <typename Reached>
void LoadCached(const InflatedCache& cache, ContainerData& data, const FontsToKeep& keep, Reached reached)
{
    using namespace container;
    const auto block = [&](int b, std::int64_t size) {
        return QByteArray::fromRawData(cache.Stream() + kBlocks[b].offset, qsizetype(size));
    };
    data.ImageBlock = block(kImageBlock, kBlocks[kImageBlock].size);
    data.LevelChars = ListOf(block(kLevelCharsBlock, kBlocks[kLevelCharsBlock].size));
    data.CharMeanings = TextLinesOf(block(kMeaningsBlock, kBlocks[kMeaningsBlock].size));
    data.CharPinyin = TextLinesOf(block(kPinyinBlock, kBlocks[kPinyinBlock].size));
    data.VoiceIndex = ListOf(block(kVoiceIndexBlock, kBlocks[kVoiceIndexBlock].size));
    reached(ContainerPart::Front);
    data.VoiceClips = block(kVoiceClipsBlock, kBlocks[kVoiceClipsBlock].size);
    reached(ContainerPart::VoiceClips);
    for (int i = 0; i < kFontCount; ++i) {
        const std::int64_t length = cache.FontLength(i);
        data.FontFound[std::size_t(i)] = length > 0;
        if (keep[std::size_t(i)] && length > 0)
            data.FontBlocks[std::size_t(i)] = block(kFirstFontBlock + i, length);
        reached(ContainerPart(int(ContainerPart::FontKaiti) + i));
    }
    reached(ContainerPart::Checked);
}

ContainerData LoadFrom(ContainerSource& source)
{
    ContainerInflater in(source);
    ContainerData data;
    Load(in, source.Name(), data, kKeepEveryFont, [](ContainerPart) {});
    return data;
}

}  // namespace

ContainerData LoadContainer(const QString& path)
{
    return LoadFrom(*ContainerSource::OpenFile(path));
}

ContainerData LoadContainerFromBytes(const QByteArray& compressed, const QString& name)
{
    return LoadFrom(*ContainerSource::FromBytes(compressed, name));
}

QByteArray LoadFontBlock(const QString& path, int k)
{
    using namespace container;
    if (k < 0 || k >= kFontCount)
        return {};
    const auto source = ContainerSource::OpenFile(path);
    ContainerInflater in(*source);
    const int block = kFirstFontBlock + k;
    in.Read(nullptr, kBlocks[block].offset);
    if (in.Total() != kBlocks[block].offset)
        ThrowWrongLength(source->Name(), in.Drain());
    bool found = false;
    QByteArray font = ReadFontBlock(in, kBlocks[block].size, true, found);
    ExpectBlockEnd(in, source->Name(), block);
    const std::int64_t total = in.Drain();
    if (total != kInflatedSize)
        ThrowWrongLength(source->Name(), total);
    return font;
}

ContainerLoad::ContainerLoad(const QString& path, FinishedCallback onFinished, FontsToKeep keep,
                             QString fileBackedFolder)
    : ContainerLoad(ContainerSource::OpenFile(path), std::move(onFinished), keep, std::move(fileBackedFolder))
{
}

ContainerLoad::ContainerLoad(const QByteArray& compressed, const QString& name, FinishedCallback onFinished,
                             FontsToKeep keep)
    : ContainerLoad(ContainerSource::FromBytes(compressed, name), std::move(onFinished), keep, {})
{
}

ContainerLoad::ContainerLoad(std::unique_ptr<ContainerSource> source, FinishedCallback onFinished, FontsToKeep keep,
                             QString fileBackedFolder)
    : onFinished_(std::move(onFinished)), source_(std::move(source)), keep_(keep),
      fileBackedFolder_(std::move(fileBackedFolder))
{
    worker_ = std::thread([this] { Run(); });
}

ContainerLoad::~ContainerLoad()
{
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

void ContainerLoad::Run()
{
    std::string error;
    const auto reached = [this](ContainerPart part) {
        const std::lock_guard lock(mutex_);
        reached_ = int(part);
        changed_.notify_all();
    };
    try {
        // A copy inflated by an earlier start of the same container is mapped as it is; without
        // one, this load writes it while inflating.
        std::unique_ptr<InflatedCacheWriter> cacheWriter;
        bool cached = false;
        if (const auto stamp = fileBackedFolder_.isEmpty() ? std::nullopt : StampOf(source_->Descriptor())) {
            if (const auto cache = InflatedCache::Open(fileBackedFolder_, *stamp, keep_)) {
                LoadCached(*cache, data_, keep_, reached);
                cached = true;
            } else {
                cacheWriter = InflatedCacheWriter::Create(fileBackedFolder_, *stamp);
            }
        }
        if (!cached) {
            ContainerInflater in(*source_, &stop_);
            if (cacheWriter)
                in.SetSink([&cacheWriter](std::int64_t at, const char* bytes, std::int64_t size) {
                    cacheWriter->Add(at, bytes, size);
                });
            // Without a file to hold them, the clips and fonts stay on the heap.
            const std::unique_ptr<FileBackedStore> store = FileBackedStore::Open(fileBackedFolder_);
            Load(in, source_->Name(), data_, keep_, reached, store.get());
            if (cacheWriter)
                cacheWriter->Publish();  // a copy that cannot be written only costs the next start time
        }
    } catch (const ContainerError& e) {
        error = e.what();
    } catch (const ContainerLoadStopped&) {
        error = "The data container was not loaded to its end.";
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("Out of memory while reading \"%1\".").arg(source_->Name()).toStdString();
    } catch (const std::exception& e) {
        error = e.what();  // nothing may leave the thread
    }
    // The stream has ended: the file and its read buffer go now, not when the window takes the rest.
    source_.reset();
    FinishedCallback onFinished;
    {
        const std::lock_guard lock(mutex_);
        error_ = std::move(error);
        finished_ = true;
        onFinished = onFinished_;
        changed_.notify_all();
    }
    if (onFinished)
        onFinished();
}

void ContainerLoad::WhenFinished(FinishedCallback onFinished)
{
    {
        const std::lock_guard lock(mutex_);
        if (!finished_) {
            onFinished_ = std::move(onFinished);
            return;
        }
    }
    if (onFinished)
        onFinished();
}

const ContainerData& ContainerLoad::WaitFor(ContainerPart part)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return reached_ >= int(part) || finished_; });
    if (taken_)
        throw std::logic_error("ContainerLoad::WaitFor after Take");
    if (reached_ < int(part))
        throw ContainerError(error_);
    return data_;
}

ContainerData ContainerLoad::Take()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return finished_; });
    if (taken_)
        throw std::logic_error("ContainerLoad::Take twice");
    if (reached_ < int(ContainerPart::Checked))
        throw ContainerError(error_);
    taken_ = true;
    return std::move(data_);
}

bool ContainerLoad::Finished() const
{
    const std::lock_guard lock(mutex_);
    return finished_;
}

}  // namespace quorvel
