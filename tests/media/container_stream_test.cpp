#include "media/container.h"
#include "media/container_stream.h"
#include "media/fast_inflate.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

using namespace quorvel;

namespace {

// Incompressible bytes, text that compresses well, and a long run of zeros like a font's padding.
QByteArray MixedBytes()
{
    QByteArray bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 400000; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes.append(char(state >> 24));
    }
    for (int i = 0; i < 20000; ++i)
        bytes.append("yi er san si wu ");
    bytes.append(QByteArray(700000, '\0'));
    bytes.append("the end");
    return bytes;
}

// Deflates `bytes` with a full flush at `flushAt`, so that the block after it starts on a byte of
// its own; returns the stream and where that byte is.
std::pair<QByteArray, qsizetype> Compress(const QByteArray& bytes, qsizetype flushAt, const QByteArray& dictionary = {})
{
    z_stream stream{};
    deflateInit(&stream, 6);
    if (!dictionary.isEmpty())
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.constData()), uInt(dictionary.size()));
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))) + 64, Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(flushAt);
    deflate(&stream, Z_FULL_FLUSH);
    const qsizetype flushEnd = qsizetype(stream.total_out);
    stream.avail_in = uInt(bytes.size() - flushAt);
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return {out, flushEnd};
}

// What a reader sees: every Read's count and bytes (skipped reads only count), and how it ended.
struct Seen {
    std::vector<std::int64_t> counts;
    QByteArray bytes;
    std::string error;
    std::int64_t total = 0;
    bool stillFast = false;
};

// Reads in awkward sizes, some into a buffer and some skipped, across the pieces and past the end.
Seen ReadThrough(const QByteArray& compressed, ContainerInflater::Engine engine)
{
    static const std::int64_t sizes[] = {1, 11, 4096, 65537, 300000, 3, 262144, 999999, 5000000};
    Seen seen;
    const auto source = ContainerSource::FromBytes(compressed, "data0.qvl");
    ContainerInflater in(*source, nullptr, engine);
    try {
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            const bool skip = i % 3 == 2;
            QByteArray buffer(qsizetype(sizes[i]), '\x55');
            const std::int64_t got = in.Read(skip ? nullptr : buffer.data(), sizes[i]);
            seen.counts.push_back(got);
            if (!skip)
                seen.bytes.append(buffer.left(qsizetype(got)));
        }
        seen.counts.push_back(in.Drain());
    } catch (const ContainerError& e) {
        seen.error = e.what();
    }
    seen.total = in.Total();
    seen.stillFast = in.Fast();
    return seen;
}

bool BuildHasFastInflater() { return FastInflate::Create() != nullptr; }

}  // namespace

// Reading a stream with the fast inflater gives what zlib alone gives: the same bytes in the same
// pieces, the same total, the same message for damage. Only an intact stream is read by the fast
// inflater to its end; everything else went back to zlib.
TEST(ContainerInflater, EveryStreamReadsAsZlibAloneReadsIt)
{
    const QByteArray bytes = MixedBytes();
    const auto [intact, flushEnd] = Compress(bytes, 500000);
    QByteArray badBlock = intact;
    badBlock[flushEnd] = char(0xFF);  // block type 3, which does not exist
    QByteArray badCheck = intact;
    badCheck[badCheck.size() - 1] = char(badCheck.back() ^ 1);
    QByteArray badHeader = intact;
    badHeader[1] = char(badHeader[1] ^ 1);
    QByteArray flippedInside = intact;
    flippedInside[intact.size() / 3] = char(flippedInside[intact.size() / 3] ^ 0x10);

    struct Case {
        const char* name;
        QByteArray stream;
        bool damaged;
    } cases[] = {
        {"intact", intact, false},
        {"followed by other bytes", intact + QByteArray(1000, 'x'), false},
        {"a block of a type that does not exist", badBlock, true},
        {"a wrong check value", badCheck, true},
        {"a wrong header", badHeader, true},
        {"a bit flipped inside", flippedInside, true},
        {"cut in the middle", intact.left(intact.size() / 2), true},
        {"cut before its check value", intact.left(intact.size() - 2), true},
        {"made with a preset dictionary", Compress(bytes, 500000, "yi er san").first, true},
        {"empty", QByteArray(), true},
    };
    for (const Case& c : cases) {
        const Seen zlib = ReadThrough(c.stream, ContainerInflater::Engine::ZlibOnly);
        const Seen fastest = ReadThrough(c.stream, ContainerInflater::Engine::Fastest);
        EXPECT_EQ(fastest.counts, zlib.counts) << c.name;
        EXPECT_TRUE(fastest.bytes == zlib.bytes) << c.name;
        EXPECT_EQ(fastest.error, zlib.error) << c.name;
        EXPECT_EQ(fastest.total, zlib.total) << c.name;
        EXPECT_EQ(zlib.error.empty(), !c.damaged) << c.name << ": " << zlib.error;
        if (BuildHasFastInflater()) {
            EXPECT_EQ(fastest.stillFast, !c.damaged) << c.name;
        }
    }
    const Seen whole = ReadThrough(intact, ContainerInflater::Engine::Fastest);
    EXPECT_EQ(whole.total, bytes.size());
}

// zlib refuses a distance code that does not use up its bit lengths; the fast inflater reads the
// block all the same. The damage is still reported, in zlib's words, after the bytes zlib
// delivered. (Found by the inflater's fuzzer.)
TEST(ContainerInflater, ATableOnlyZlibRefusesIsStillReportedInZlibsWords)
{
    const QByteArray stream = QByteArray::fromHex("78daedc1a101000008" "03a01dab75ff47df308009ff00");
    const Seen zlib = ReadThrough(stream, ContainerInflater::Engine::ZlibOnly);
    const Seen fastest = ReadThrough(stream, ContainerInflater::Engine::Fastest);
    EXPECT_EQ(zlib.error, "data error: the data container \"data0.qvl\" is damaged (invalid distances set).");
    EXPECT_EQ(fastest.error, zlib.error);
    EXPECT_TRUE(fastest.bytes.startsWith(zlib.bytes));
    EXPECT_GE(fastest.total, zlib.total);
}

// A file is read again from its start when zlib takes over, which only works if it can go back.
TEST(ContainerInflater, DamageFoundInAFileIsReportedAsZlibReportsIt)
{
    const QByteArray bytes = MixedBytes();
    QByteArray stream = Compress(bytes, 500000).first;
    stream[stream.size() - 1] = char(stream.back() ^ 1);
    // A file is named by its full path, so that the player can find it.
    const QString path = QFileInfo(QString::fromUtf8(::testing::TempDir().c_str()) + "/damaged.qvl").absoluteFilePath();
    std::string fromBytes;
    try {
        LoadContainerFromBytes(stream, path);
    } catch (const ContainerError& e) {
        fromBytes = e.what();
    }
    std::string fromFile;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stream);
    file.close();
    try {
        LoadContainer(path);
    } catch (const ContainerError& e) {
        fromFile = e.what();
    }
    file.remove();
    // The stream is far shorter than a container, but its check value is read, and found wrong,
    // before its length is counted.
    EXPECT_EQ(fromBytes, fromFile);
    EXPECT_NE(fromFile.find("incorrect data check"), std::string::npos) << fromFile;
    EXPECT_NE(fromFile.find("\"" + path.toStdString() + "\""), std::string::npos) << fromFile;
}
