#pragma once
// The compressed side of loading the data container: where its bytes come from, and the one
// zlib stream inflated from front to back into the caller's buffers.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace quorvel {

// Maps the pages of a freshly allocated buffer in one call where the system offers it, instead of
// one page fault for every 4 KB the inflating touches: at a start nearly all memory is new, and
// each fault costs more than inflating the page's bytes.
void PrepareForWriting(char* data, std::int64_t size);

// The compressed bytes, piece by piece.
class ContainerSource {
public:
    virtual ~ContainerSource() = default;
    // The next piece, empty at the end. Throws ContainerError when the file cannot be read.
    virtual QByteArrayView Next() = 0;
    // Starts again from the first byte. Throws ContainerError when the file cannot be read.
    virtual void Rewind() = 0;
    // The file's name as messages show it.
    const QString& Name() const { return name_; }
    // The open file's descriptor, -1 for bytes in memory.
    virtual int Descriptor() const { return -1; }

    // Opens the file at once: a missing or unreadable file throws ContainerError naming the file
    // in double quotes with the system's reason. Reading happens in Next, on whatever thread.
    static std::unique_ptr<ContainerSource> OpenFile(const QString& path);
    // Bytes in memory, handed to zlib in place.
    static std::unique_ptr<ContainerSource> FromBytes(const QByteArray& compressed, const QString& name);

protected:
    explicit ContainerSource(QString name) : name_(std::move(name)) {}

private:
    QString name_;
};

// Thrown out of a staged load whose owner no longer wants it.
struct ContainerLoadStopped {};

class FastInflate;

// Inflates with the fast inflater where the build has one. At its first trouble the stream is
// inflated again from the start by zlib, past what was already delivered, and zlib carries on. An
// intact stream reads exactly as zlib reads it, and damage is reported in zlib's words. The fast
// inflater accepts a few Huffman tables that zlib refuses, so it may deliver more of such a stream
// before the report comes; the check value at the stream's end catches it all the same.
class ContainerInflater {
public:
    enum class Engine { Fastest, ZlibOnly };

    // `stop` (may be null) is looked at between steps; once set, Read throws ContainerLoadStopped.
    explicit ContainerInflater(ContainerSource& source, const std::atomic<bool>* stop = nullptr,
                               Engine engine = Engine::Fastest);
    ~ContainerInflater();
    ContainerInflater(const ContainerInflater&) = delete;
    ContainerInflater& operator=(const ContainerInflater&) = delete;

    // Fills `size` bytes at `dest` (nullptr: skips them). Returns how many bytes were delivered,
    // fewer only when the stream has ended. Throws ContainerError with zlib's text for damage.
    std::int64_t Read(char* dest, std::int64_t size);
    // Inflates whatever is left, only to learn the stream's true length, and returns that length.
    std::int64_t Drain();
    // Inflated bytes delivered or skipped so far.
    std::int64_t Total() const { return total_; }

    // Whether the fast inflater is still the one at work.
    bool Fast() const { return fast_ != nullptr; }

    // Hears of every inflated byte, skipped ones too, with its place in the stream. A stretch
    // may come twice (the same bytes) when zlib takes over in the middle of a Read.
    using Sink = std::function<void(std::int64_t at, const char* bytes, std::int64_t size)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }

private:
    std::int64_t FastStep(char* out, std::int64_t size);
    void ToZlib();
    void ZlibStep();
    QByteArrayView NextPiece();

    ContainerSource& source_;
    const std::atomic<bool>* stop_;
    std::unique_ptr<FastInflate> fast_;
    z_stream stream_{};
    bool zlibStarted_ = false;
    bool sourceDone_ = false;
    bool finished_ = false;
    std::int64_t total_ = 0;
    std::unique_ptr<char[]> scratch_;  // where skipped bytes go
    Sink sink_;
};

}  // namespace quorvel
