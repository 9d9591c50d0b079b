#include "media/container.h"
#include "core/content/container_layout.h"
#include "core/content/text_decoding.h"
#include "mapped_file.h"
#include "synthetic_container.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace quorvel;

namespace {

// A minimal font: table directory with one table at offset 28 of length 10 (end 38, padded to 40).
QByteArray TinyFont(char fill = 'x')
{
    QByteArray font("\x00\x01\x00\x00\x00\x01\x00\x10\x00\x00\x00\x00", 12);
    font.append("head", 4);
    font.append(QByteArray("\x00\x00\x00\x00\x00\x00\x00\x1C\x00\x00\x00\x0A", 12));
    font.append(QByteArray(10, fill));
    return font;
}

// Every block holds something to compare: a font of its own in each font block and clip bytes
// varied enough to fill many deflate blocks.
SyntheticContainer FilledContainer()
{
    SyntheticContainer synthetic;
    synthetic.pictures[0] = "first picture";
    for (int i = 0; i < container::kFontCount; ++i)
        synthetic.fonts[i] = TinyFont(char('a' + i));
    synthetic.voiceClips.clear();
    for (int i = 0; i < 200000; ++i)
        synthetic.voiceClips.append(char((i * 7919) >> (i % 5)));
    return synthetic;
}

// Compresses with a full flush at each of `inflatedOffsets`: the deflate data after a flush starts
// at a byte boundary and needs nothing before it, so damage placed there is met exactly when
// the loader inflates that offset. Returns the stream and where in it each flush ends.
std::pair<QByteArray, std::vector<qsizetype>> CompressWithFlushes(const QByteArray& inflated,
                                                                  const std::vector<qsizetype>& inflatedOffsets)
{
    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK)
        throw std::runtime_error("deflateInit");
    QByteArray out(qsizetype(deflateBound(&stream, uLong(inflated.size()))) + 64 * qsizetype(inflatedOffsets.size()),
                   Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    std::vector<qsizetype> flushes;
    qsizetype from = 0;
    for (qsizetype to : inflatedOffsets) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(inflated.constData() + from));
        stream.avail_in = uInt(to - from);
        if (deflate(&stream, Z_FULL_FLUSH) != Z_OK)
            throw std::runtime_error("deflate");
        flushes.push_back(qsizetype(stream.total_out));
        from = to;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(inflated.constData() + from));
    stream.avail_in = uInt(inflated.size() - from);
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("deflate");
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return {out, flushes};
}

// Compares without printing megabytes when they differ.
void ExpectSameFront(const ContainerData& got, const ContainerData& expected, const char* what)
{
    EXPECT_TRUE(got.ImageBlock == expected.ImageBlock) << what;
    EXPECT_EQ(got.LevelChars, expected.LevelChars) << what;
    EXPECT_EQ(got.CharMeanings, expected.CharMeanings) << what;
    EXPECT_EQ(got.CharPinyin, expected.CharPinyin) << what;
    EXPECT_EQ(got.VoiceIndex, expected.VoiceIndex) << what;
}

void ExpectSameData(const ContainerData& got, const ContainerData& expected, const char* what)
{
    ExpectSameFront(got, expected, what);
    EXPECT_TRUE(got.VoiceClips == expected.VoiceClips) << what;
    for (int i = 0; i < container::kFontCount; ++i)
        EXPECT_TRUE(got.FontBlocks[i] == expected.FontBlocks[i]) << what << ", font " << i + 1;
}

constexpr ContainerPart kParts[] = {ContainerPart::Front,          ContainerPart::VoiceClips,
                                    ContainerPart::FontKaiti,      ContainerPart::FontSimHei,
                                    ContainerPart::FontSimCursive, ContainerPart::FontTraditional,
                                    ContainerPart::Checked};

}  // namespace

TEST(ContainerLoader, LoadsEveryBlockOfASyntheticContainer)
{
    SyntheticContainer synthetic;
    synthetic.pictures[0] = "first picture";
    synthetic.pictures[16] = "last picture";
    synthetic.fonts[1] = TinyFont();
    const ContainerData data = LoadContainerFromBytes(synthetic.Compressed(), "data0.qvl");

    ASSERT_EQ(data.LevelChars.size(), 6);
    for (int level = 0; level < 6; ++level)
        EXPECT_EQ(data.LevelChars[level].size(), container::kLevelSizes[level]) << "level " << level;
    EXPECT_EQ(data.LevelChars[0][0], QChar(0x4E00));  // the byte-order mark is not a character
    EXPECT_EQ(data.CharMeanings.size(), 2632);
    EXPECT_EQ(data.CharMeanings[2631], "meaning 2632");
    EXPECT_EQ(data.CharPinyin.size(), 2632);
    EXPECT_EQ(data.VoiceIndex, synthetic.voiceIndex);
    EXPECT_EQ(data.ImageBlock.size(), container::kImageBlockSize);
    EXPECT_TRUE(data.ImageBlock.startsWith("first picture"));
    EXPECT_EQ(data.ImageBlock.mid(141807, 12), "last picture");
    EXPECT_EQ(data.VoiceClips.size(), container::kVoiceClipsSize);
    EXPECT_TRUE(data.VoiceClips.startsWith(synthetic.voiceClips));
    // Fonts come without their padding; blocks holding no font come empty.
    EXPECT_TRUE(data.FontBlocks[0].isEmpty());
    EXPECT_EQ(data.FontBlocks[1].size(), 40);
    EXPECT_TRUE(data.FontBlocks[1].startsWith(TinyFont()));
}

TEST(ContainerLoader, ReportsEachKindOfDamage)
{
    SyntheticContainer synthetic;
    const QByteArray good = synthetic.Compressed();

    QByteArray corrupted = good;
    for (int i = 100; i < 140; ++i)
        corrupted[i] = char(0xA5 ^ corrupted[i]);
    QByteArray truncatedStream = good.left(good.size() / 2);
    const QByteArray shortContent = SyntheticContainer::Compress(synthetic.Inflated().left(container::kInflatedSize - 1));
    const QByteArray longContent = SyntheticContainer::Compress(synthetic.Inflated() + "x");

    struct Case {
        const char* name;
        QByteArray bytes;
        std::string expected;
    } cases[] = {
        // zlib's word first, then the file and zlib's detail.
        {"damaged deflate data", corrupted, "data error: the data container \"data0.qvl\" is damaged ("},
        {"stream cut short", truncatedStream,
         QStringLiteral("buffer error: the data container \"data0.qvl\" is incomplete: its compressed data ends "
                        "after %1 bytes, before the end of its stream.")
             .arg(truncatedStream.size())
             .toStdString()},
        {"one byte short", shortContent,
         "The data container \"data0.qvl\" is incomplete or damaged: it holds 24998353 bytes instead of 24998354."},
        {"one byte long", longContent,
         "The data container \"data0.qvl\" is incomplete or damaged: it holds 24998355 bytes instead of 24998354."},
        {"ends inside the image block", SyntheticContainer::Compress(synthetic.Inflated().left(1000)),
         "The data container \"data0.qvl\" is incomplete or damaged: it holds 1000 bytes instead of 24998354."},
    };
    for (const Case& c : cases) {
        try {
            LoadContainerFromBytes(c.bytes, "data0.qvl");
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const ContainerError& e) {
            const std::string message = e.what();
            // A damaged stream's detail is zlib's choice; everything else is said in full.
            if (c.expected.back() == '(')
                EXPECT_TRUE(message.starts_with(c.expected) && message.ends_with(").")) << c.name << ": " << message;
            else
                EXPECT_EQ(message, c.expected) << c.name;
        }
    }
}

// Only a regular file no longer than any container can be is read: a pipe would block the start
// for good, a device or a huge file would be read without end.
TEST(ContainerLoader, RefusesWhatCannotBeAContainerBeforeReadingIt)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.qvl");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zeroes = dir.filePath("zeroes.qvl");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroes));
    const QString huge = dir.filePath("huge.qvl");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(container::kInflatedSize) * 2));  // sparse: costs no disk
    }
    struct Case {
        const char* name;
        QString path;
        QString expected;
    } cases[] = {
        {"a named pipe", pipe, QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(pipe)},
        {"a link to /dev/zero", zeroes, QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(zeroes)},
        {"a file of twice the inflated size", huge,
         QStringLiteral("The data container \"%1\" is damaged: it is %2 bytes long").arg(huge).arg(qint64(container::kInflatedSize) * 2)},
    };
    for (const Case& c : cases) {
        try {
            LoadContainer(c.path);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const ContainerError& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(c.expected)) << c.name << ": " << e.what();
        }
        EXPECT_THROW(ContainerLoad load(c.path), ContainerError) << c.name;
    }
}

TEST(ContainerLoader, MissingFileNamesItInQuotesWithTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data0.qvl");
    try {
        LoadContainer(path);
        FAIL() << "loaded a missing file";
    } catch (const ContainerError& e) {
        const QString message = QString::fromStdString(e.what());
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(path))) << e.what();
        EXPECT_TRUE(message.contains("No such file")) << e.what();
    }
}

TEST(ContainerLoader, LoadsFromAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data0.qvl");
    ASSERT_TRUE(SyntheticContainer().WriteTo(path));
    EXPECT_EQ(LoadContainer(path).LevelChars.size(), 6);
}

TEST(StagedContainerLoad, EachPartHoldsTheBytesLoadContainerGives)
{
    const SyntheticContainer synthetic = FilledContainer();
    const QByteArray compressed = synthetic.Compressed();
    const ContainerData whole = LoadContainerFromBytes(compressed, "data0.qvl");
    ASSERT_TRUE(whole.FontBlocks[3].startsWith(TinyFont('d')));

    ContainerLoad load(compressed, "data0.qvl");
    ExpectSameFront(load.WaitFor(ContainerPart::Front), whole, "front");
    EXPECT_TRUE(load.WaitFor(ContainerPart::VoiceClips).VoiceClips == whole.VoiceClips);
    EXPECT_TRUE(load.WaitFor(ContainerPart::FontSimHei).FontBlocks[1] == whole.FontBlocks[1]);
    ExpectSameData(load.Take(), whole, "taken");
    EXPECT_TRUE(load.Finished());

    QTemporaryDir dir;
    const QString path = dir.filePath("data0.qvl");
    ASSERT_TRUE(synthetic.WriteTo(path));
    ContainerLoad fromFile(path);
    ExpectSameData(fromFile.Take(), whole, "from a file");
}

// A load keeps the fonts it is told to; of the others it still learns whether they hold a font,
// so that a missing one is reported at the start.
TEST(StagedContainerLoad, KeepsOnlyTheFontsItIsToldToAndStillFindsTheOthers)
{
    SyntheticContainer synthetic = FilledContainer();
    synthetic.fonts[2] = "no font at all";
    const QByteArray compressed = synthetic.Compressed();
    const ContainerData whole = LoadContainerFromBytes(compressed, "data0.qvl");
    EXPECT_EQ(whole.FontFound, (FontsToKeep{true, true, false, true}));

    ContainerLoad load(compressed, "data0.qvl", {}, FontsToKeep{true, false, true, false});
    const ContainerData kept = load.Take();
    ExpectSameFront(kept, whole, "front");
    EXPECT_TRUE(kept.VoiceClips == whole.VoiceClips);
    EXPECT_TRUE(kept.FontBlocks[0] == whole.FontBlocks[0]);
    EXPECT_TRUE(kept.FontBlocks[1].isEmpty());
    EXPECT_TRUE(kept.FontBlocks[2].isEmpty());
    EXPECT_TRUE(kept.FontBlocks[3].isEmpty());
    EXPECT_EQ(kept.FontFound, whole.FontFound);
}

// The start's load keeps the clips and its fonts in an unnamed file of the folder it is given: the
// bytes are those of LoadContainer, and a folder that cannot hold the file leaves them on the heap.
TEST(StagedContainerLoad, KeepsTheClipsAndItsFontsInAFileOfTheFolderItIsGiven)
{
    SyntheticContainer synthetic = FilledContainer();
    synthetic.fonts[2] = "no font at all";
    QTemporaryDir dir;
    const QString path = dir.filePath("data0.qvl");
    ASSERT_TRUE(synthetic.WriteTo(path));
    const ContainerData whole = LoadContainer(path);
    const QString folder = dir.filePath("cache");
    ASSERT_TRUE(QDir().mkpath(folder));

    for (const QString& given : {folder, dir.filePath("no such folder")}) {
        ContainerLoad load(path, {}, FontsToKeep{true, false, true, true}, given);
        const ContainerData kept = load.Take();
        ExpectSameFront(kept, whole, "front");
        EXPECT_TRUE(kept.VoiceClips == whole.VoiceClips);
        EXPECT_TRUE(kept.FontBlocks[0] == whole.FontBlocks[0]);
        EXPECT_TRUE(kept.FontBlocks[1].isEmpty());
        EXPECT_TRUE(kept.FontBlocks[2].isEmpty());  // no font in it: nothing to keep
        EXPECT_TRUE(kept.FontBlocks[3] == whole.FontBlocks[3]);
        EXPECT_EQ(kept.FontFound, whole.FontFound);
        const bool fileBacked = given == folder;
        EXPECT_EQ(quorvel::testing::MappedFileAt(kept.VoiceClips.constData()).startsWith(folder), fileBacked) << qPrintable(given);
        EXPECT_EQ(quorvel::testing::MappedFileAt(kept.FontBlocks[0].constData()).startsWith(folder), fileBacked)
            << qPrintable(given);
    }
    // Nothing but the inflated copy for the next start is left in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"quorvel"});
    EXPECT_EQ(QDir(folder + "/quorvel").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"data0.inflated"});
}

// A face read when it is chosen is the font LoadContainer gives, and a container that is gone or
// damaged by then is reported in LoadContainer's words.
TEST(ContainerLoader, LoadFontBlockGivesWhatLoadContainerGives)
{
    const SyntheticContainer synthetic = FilledContainer();
    QTemporaryDir dir;
    const QString path = dir.filePath("data0.qvl");
    ASSERT_TRUE(synthetic.WriteTo(path));
    const ContainerData whole = LoadContainer(path);
    for (int k = 0; k < container::kFontCount; ++k) {
        const QByteArray font = LoadFontBlock(path, k);
        EXPECT_FALSE(font.isEmpty()) << "font " << k + 1;
        EXPECT_TRUE(font == whole.FontBlocks[std::size_t(k)]) << "font " << k + 1;
    }

    const auto message = [](const std::function<void()>& load) {
        try {
            load();
        } catch (const ContainerError& e) {
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    QByteArray damaged = synthetic.Compressed();
    damaged[damaged.size() - 1] = char(damaged.back() ^ 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    const std::string damage = message([&] { LoadContainer(path); });
    EXPECT_NE(damage.find("incorrect data check"), std::string::npos) << damage;
    EXPECT_EQ(message([&] { LoadFontBlock(path, 1); }), damage);

    ASSERT_TRUE(QFile::remove(path));
    const std::string missing = message([&] { LoadContainer(path); });
    EXPECT_NE(missing, "loaded");
    EXPECT_EQ(message([&] { LoadFontBlock(path, 1); }), missing);
}

// Damage is reported by the first wait for a part it lies in or before, with the message
// LoadContainer gives; every part completed before it stays readable and unchanged.
TEST(StagedContainerLoad, ReportsDamageWhereItIsFoundAndKeepsWhatCameBefore)
{
    const SyntheticContainer synthetic = FilledContainer();
    const QByteArray inflated = synthetic.Inflated();
    const ContainerData whole = LoadContainerFromBytes(synthetic.Compressed(), "data0.qvl");

    // Flushed at the clip block's start and 1000 bytes into it; the deflate block after the
    // second flush gets the invalid block type 3.
    const qsizetype clipsStart = container::kBlocks[container::kVoiceClipsBlock].offset;
    auto [damagedClips, flushes] = CompressWithFlushes(inflated, {clipsStart, clipsStart + 1000});
    damagedClips[flushes[1]] = char(0xFF);
    QByteArray badCheckValue = SyntheticContainer::Compress(inflated);
    badCheckValue[badCheckValue.size() - 1] = char(badCheckValue.back() ^ 1);
    const auto wrongLength = [](int bytes) {
        return QStringLiteral("The data container \"data0.qvl\" is incomplete or damaged: it holds %1 bytes instead "
                              "of 24998354.")
            .arg(bytes)
            .toStdString();
    };

    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<ContainerPart> lastGood;  // none: not even the front
        std::string message;
    } cases[] = {
        {"damaged voice clips", damagedClips, ContainerPart::Front,
         "data error: the data container \"data0.qvl\" is damaged (invalid block type)."},
        // The last block ends where the stream does: inflating its end reads the check value.
        {"damaged check value", badCheckValue, ContainerPart::FontSimCursive,
         "data error: the data container \"data0.qvl\" is damaged (incorrect data check)."},
        {"ends inside the meanings", SyntheticContainer::Compress(inflated.left(200000)), std::nullopt,
         wrongLength(200000)},
        {"ends inside the last font", SyntheticContainer::Compress(inflated.left(container::kInflatedSize - 1)),
         ContainerPart::FontSimCursive, wrongLength(container::kInflatedSize - 1)},
        {"one byte long", SyntheticContainer::Compress(inflated + "x"), ContainerPart::FontTraditional,
         wrongLength(container::kInflatedSize + 1)},
    };
    for (const Case& c : cases) {
        ContainerLoad load(c.bytes, "data0.qvl");
        for (ContainerPart part : kParts) {
            if (c.lastGood && part <= *c.lastGood) {
                EXPECT_NO_THROW(load.WaitFor(part)) << c.name << ", part " << int(part);
                continue;
            }
            try {
                load.WaitFor(part);
                ADD_FAILURE() << c.name << ": part " << int(part) << " came complete";
            } catch (const ContainerError& e) {
                EXPECT_EQ(e.what(), c.message) << c.name << ", part " << int(part);
            }
        }
        if (c.lastGood)
            ExpectSameFront(load.WaitFor(ContainerPart::Front), whole, c.name);
        try {
            load.Take();
            ADD_FAILURE() << c.name << ": taken";
        } catch (const ContainerError& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
        try {
            LoadContainerFromBytes(c.bytes, "data0.qvl");
            ADD_FAILURE() << c.name << ": LoadContainer loaded it";
        } catch (const ContainerError& e) {
            EXPECT_EQ(e.what(), c.message) << c.name << " (LoadContainer)";
        }
    }
}

TEST(StagedContainerLoad, AMissingFileThrowsAtOnceWithLoadContainersMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data0.qvl");
    std::string expected;
    try {
        LoadContainer(path);
    } catch (const ContainerError& e) {
        expected = e.what();
    }
    ASSERT_FALSE(expected.empty());
    bool called = false;
    try {
        ContainerLoad load(path, [&] { called = true; });
        ADD_FAILURE() << "started on a missing file";
    } catch (const ContainerError& e) {
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_FALSE(called);
}

// The owner is told exactly once, from the loading thread, after the outcome is settled: a good
// load, a damaged one, and one given up before its end.
#ifdef __linux__
// How many of this process's open files are `path`.
int OpenCount(const QString& path)
{
    int count = 0;
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        count += QFile::symLinkTarget(fds.filePath(fd)) == target;
    return count;
}

// A load that has ended lets go of the file (and its read buffer) at once, though its owner may
// take the rest only later.
TEST(StagedContainerLoad, AnEndedLoadNoLongerHoldsTheFileOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data0.qvl");
    ASSERT_TRUE(SyntheticContainer().WriteTo(path));
    {
        QFile held(path);
        ASSERT_TRUE(held.open(QIODevice::ReadOnly));
        ASSERT_EQ(OpenCount(path), 1) << "the count sees an open file";
    }
    ContainerLoad load(path);
    load.WaitFor(ContainerPart::Checked);
    for (int i = 0; i < 200 && !load.Finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(load.Finished());
    EXPECT_EQ(OpenCount(path), 0);
    EXPECT_EQ(load.Take().LevelChars.size(), 6);
}
#endif

TEST(StagedContainerLoad, TellsItsOwnerOnceWhenItEnds)
{
    const QByteArray good = FilledContainer().Compressed();
    const QByteArray damaged = SyntheticContainer::Compress(FilledContainer().Inflated().left(5000));
    struct Case {
        const char* name;
        const QByteArray& bytes;
        bool wait;
    } cases[] = {{"good", good, true}, {"damaged", damaged, true}, {"given up", good, false}};
    for (const Case& c : cases) {
        std::atomic<int> calls = 0;
        std::atomic<bool> finishedWhenCalled = false;
        std::atomic<ContainerLoad*> self = nullptr;  // set once the constructor has returned
        auto load = std::make_unique<ContainerLoad>(c.bytes, "data0.qvl", [&] {
            while (!self)
                std::this_thread::yield();
            finishedWhenCalled = self.load()->Finished();
            ++calls;
        });
        self = load.get();
        if (c.wait) {
            try {
                load->Take();
            } catch (const ContainerError&) {
            }
        }
        load.reset();  // waits for the loading thread
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_TRUE(finishedWhenCalled) << c.name;
    }
}

TEST(TextDecoding, ByteOrderMarksAndLineBreaks)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF" "a\xE4\xB8\xAD\nb"), {"a中", "b"}},
        {"UTF-16 LE mark", QByteArray("\xFF\xFE" "a\0\r\0\n\0" "-N", 10), {"a", QString(QChar(0x4E2D))}},
        {"UTF-16 BE mark", QByteArray("\xFE\xFF\0a\0\n\x4E\x2D", 8), {"a", "中"}},
        {"no mark", QByteArray("plain\r\ntext"), {"plain", "text"}},
        {"lone CR", QByteArray("a\rb\rc"), {"a", "b", "c"}},
        {"final break adds no line", QByteArray("a\r\nb\r\n"), {"a", "b"}},
        {"empty lines inside count", QByteArray("a\n\nb\n"), {"a", "", "b"}},
        {"CR then LF is one break", QByteArray("a\r\n\r\nb"), {"a", "", "b"}},
        {"empty block", QByteArray(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeLines(c.bytes), c.lines) << c.name;
}
