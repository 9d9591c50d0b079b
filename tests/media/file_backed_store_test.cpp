#include "platform/file_backed_store.h"
#include "mapped_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

using quorvel::platform::FileBackedStore;
using quorvel::testing::MappedFileAt;

namespace {

// Bytes that differ from their neighbours, so a chunk out of place shows.
QByteArray Pattern(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed * 17 + (i >> 9)) & 0xFF);
    return bytes;
}

// Hands out `source` in the pieces asked for, as the container's inflater does.
struct PieceReader {
    QByteArray source;
    qsizetype at = 0;
    std::int64_t operator()(char* buffer, std::int64_t size)
    {
        const std::int64_t n = std::min<std::int64_t>(size, source.size() - at);
        std::memcpy(buffer, source.constData() + at, std::size_t(n));
        at += qsizetype(n);
        return n;
    }
};

TEST(FileBackedStore, KeepsEachBlockWholeInAnUnnamedFileThatOutlivesTheStore)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        QByteArray head;
        qsizetype fromReader;  // bytes the reader holds
        std::int64_t size;     // bytes asked for
        qsizetype expected;
    } cases[] = {
        {"clips over many chunks", {}, 300001, 300001, 300001},
        {"a font behind its table directory", Pattern(28, 9), 70000, 70028, 70028},
        {"a reader that ends early", {}, 5000, 9000, 5000},
        {"one byte", {}, 1, 1, 1},
    };
    std::vector<std::pair<QByteArray, QByteArray>> kept;  // what came back, what was given
    {
        const auto store = FileBackedStore::Open(folder.path());
        ASSERT_NE(store, nullptr);
        int seed = 0;
        for (const Case& c : cases) {
            PieceReader reader{Pattern(c.fromReader, ++seed)};
            const QByteArray block = store->Keep(c.head, c.size, std::ref(reader));
            ASSERT_EQ(block.size(), c.expected) << c.name;
            EXPECT_TRUE(MappedFileAt(block.constData()).startsWith(folder.path())) << c.name << " is not in the file";
            kept.emplace_back(block, (c.head + reader.source).left(c.expected));
        }
    }
    // The store is gone; the blocks stay readable, and earlier blocks were not written over.
    for (std::size_t k = 0; k < kept.size(); ++k)
        EXPECT_TRUE(kept[k].first == kept[k].second) << cases[k].name;
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << "a file was left in the folder";
}

TEST(FileBackedStore, AFolderThatCannotHoldTheFileGivesNoStore)
{
    QTemporaryDir folder;
    EXPECT_EQ(FileBackedStore::Open(folder.filePath("missing")), nullptr);
    EXPECT_EQ(FileBackedStore::Open(QString()), nullptr);
}

// A disk that takes no more (here the process's file size limit) leaves the block on the heap,
// whole, with nothing lost of what the reader gave.
TEST(FileBackedStore, ABlockTheFileCannotTakeComesBackOnTheHeap)
{
    QTemporaryDir folder;
    const auto store = FileBackedStore::Open(folder.path());
    ASSERT_NE(store, nullptr);
    PieceReader first{Pattern(10000, 1)};
    const QByteArray inFile = store->Keep({}, 10000, std::ref(first));

    struct sigaction ignore{}, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &before);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = 20000;
    setrlimit(RLIMIT_FSIZE, &limit);
    const QByteArray head = Pattern(40, 2);
    PieceReader second{Pattern(150000, 3)};
    const QByteArray onHeap = store->Keep(head, 150040, std::ref(second));
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &before, nullptr);

    EXPECT_TRUE(onHeap == head + second.source);
    EXPECT_FALSE(MappedFileAt(onHeap.constData()).startsWith(folder.path()));
    EXPECT_TRUE(inFile == first.source) << "the block before was disturbed";
    // The file takes blocks again once there is room.
    PieceReader third{Pattern(3000, 4)};
    const QByteArray again = store->Keep({}, 3000, std::ref(third));
    EXPECT_TRUE(again == third.source);
    EXPECT_TRUE(MappedFileAt(again.constData()).startsWith(folder.path()));
}

}  // namespace
