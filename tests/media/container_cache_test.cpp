/*
 * Tests the cache that keeps an inflated copy of the container so that a later start can map it
 * instead of inflating again. Each test builds a Fixture: a synthetic container written to a
 * temporary folder, an empty cache folder, and a reference load by LoadContainer. It then starts
 * loads through LoadAtStart against that cache, changing the container or the copy between starts.
 * FromCopy tells the two outcomes apart by which file backs the loaded bytes, and ExpectSame
 * checks the bytes match the reference either way.
 */
#include "media/container.h"
#include "media/container_cache.h"
#include "core/content/container_layout.h"
#include "mapped_file.h"
#include "synthetic_container.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

using namespace quorvel;
using quorvel::testing::MappedFileAt;

namespace {

QByteArray TinyFont(char fill)
{
    QByteArray font("\x00\x01\x00\x00\x00\x01\x00\x10\x00\x00\x00\x00", 12);
    font.append("head", 4);
    font.append(QByteArray("\x00\x00\x00\x00\x00\x00\x00\x1C\x00\x00\x00\x0A", 12));
    font.append(QByteArray(10, fill));
    return font;
}

// `clipSeed` is added to every clip byte, so a container built with another seed differs in
// content but not in size. Font 2 is replaced by bytes that are no font, so FontFound holds one
// false entry.
SyntheticContainer FilledContainer(char clipSeed = 0)
{
    SyntheticContainer synthetic;
    synthetic.pictures[0] = "first picture";
    for (int i = 0; i < container::kFontCount; ++i)
        synthetic.fonts[i] = TinyFont(char('a' + i));
    synthetic.fonts[2] = "no font at all";
    synthetic.voiceClips.clear();
    for (int i = 0; i < 200000; ++i)
        synthetic.voiceClips.append(char(((i * 7919) >> (i % 5)) + clipSeed));
    return synthetic;
}

// Font 1 is left out, so ExpectSame expects its block empty while the other three must match the
// reference.
constexpr FontsToKeep kStartKeeps{true, false, true, true};

ContainerData LoadAtStart(const QString& container, const QString& cacheFolder)
{
    ContainerLoad load(container, {}, kStartKeeps, cacheFolder);
    return load.Take();
}

// FontFound is compared for all fonts, including the one not kept, because the load still learns
// whether each block holds a font.
void ExpectSame(const ContainerData& got, const ContainerData& whole, const std::string& what)
{
    EXPECT_TRUE(got.ImageBlock == whole.ImageBlock) << what;
    EXPECT_EQ(got.LevelChars, whole.LevelChars) << what;
    EXPECT_EQ(got.CharMeanings, whole.CharMeanings) << what;
    EXPECT_EQ(got.CharPinyin, whole.CharPinyin) << what;
    EXPECT_EQ(got.VoiceIndex, whole.VoiceIndex) << what;
    EXPECT_TRUE(got.VoiceClips == whole.VoiceClips) << what;
    for (int k = 0; k < container::kFontCount; ++k)
        EXPECT_TRUE(got.FontBlocks[k] == (kStartKeeps[k] ? whole.FontBlocks[k] : QByteArray())) << what << ", font " << k;
    EXPECT_EQ(got.FontFound, whole.FontFound) << what;
}

// Whether `data` came out of the copy in the cache rather than from inflating the container.
bool FromCopy(const ContainerData& data, const QString& cacheFolder)
{
    // All three blocks must be mapped from the copy; a load that inflated the container keeps them
    // elsewhere, so any one failing means no copy was used.
    const QString copy = InflatedCachePath(cacheFolder);
    return MappedFileAt(data.ImageBlock.constData()) == copy && MappedFileAt(data.VoiceClips.constData()) == copy &&
           MappedFileAt(data.FontBlocks[0].constData()) == copy;
}

ino_t InodeOf(const QString& path)
{
    struct stat status {};
    // A failed stat gives 0, so a missing copy never matches a recorded inode.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

void SetModified(const QString& path, std::int64_t seconds)
{
    // Sets both access and modification time to `seconds`, so a test can put back the time a
    // changed container had.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

void Overwrite(const QString& path, qint64 at, const QByteArray& bytes)
{
    // Writes over existing bytes in place without truncating, so the file keeps its size when the
    // bytes lie inside it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(at));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Members are initialised in declaration order: `copy` is derived from `cache`, which depends on
// `dir`, so this order must stay.
struct Fixture {
    QTemporaryDir dir;
    QString container = dir.filePath("data0.qvl");
    QString cache = dir.filePath("cache");
    QString copy = InflatedCachePath(cache);
    ContainerData whole;

    explicit Fixture(const SyntheticContainer& synthetic = FilledContainer())
    {
        EXPECT_TRUE(synthetic.WriteTo(container));
        EXPECT_TRUE(QDir().mkpath(cache));
        // The reference is loaded without a cache folder, so it never comes from a copy.
        whole = LoadContainer(container);
    }
};

}  // namespace

TEST(InflatedCache, TheFirstStartWritesTheCopyAndTheNextMapsItInsteadOfInflating)
{
    Fixture f;
    const ContainerData first = LoadAtStart(f.container, f.cache);
    ExpectSame(first, f.whole, "first start");
    EXPECT_FALSE(FromCopy(first, f.cache));
    ASSERT_TRUE(QFileInfo::exists(f.copy));
    // The copy may be read and written only by its owner: no group or other access and no execute
    // bit.
    EXPECT_EQ(QFileInfo(f.copy).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                                  QFile::WriteOther | QFile::ExeOwner),
              QFile::Permissions());
    // Only the copy is left behind: no half-written or temporary file.
    EXPECT_EQ(QDir(QFileInfo(f.copy).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QFileInfo(f.copy).fileName()});

    // An unchanged inode after the second start shows the copy was mapped and not replaced by a
    // new file.
    const ino_t written = InodeOf(f.copy);
    const ContainerData second = LoadAtStart(f.container, f.cache);
    ExpectSame(second, f.whole, "second start");
    EXPECT_TRUE(FromCopy(second, f.cache));
    EXPECT_EQ(InodeOf(f.copy), written) << "a whole copy is not written again";
}

// A copy of another container, or of this one before it changed, is never what a start gets.
TEST(InflatedCache, IsMadeAgainWhenTheContainerChanges)
{
    struct Case {
        const char* name;
        std::function<void(const QString& container)> change;
        // A damaged container must throw on the next start rather than be served from the copy
        // made before the damage.
        bool damaged;  // the container itself no longer loads
    } cases[] = {
        {"a new time", [](const QString& c) { SetModified(c, 2000000000); }, false},
        {"other content, the time set back",
         [](const QString& c) {
             ASSERT_TRUE(QFile::remove(c));
             ASSERT_TRUE(FilledContainer(5).WriteTo(c));
             SetModified(c, 1000000000);
         },
         false},
        {"a damaged head, size and time kept",
         [](const QString& c) {
             Overwrite(c, 200, QByteArray(64, '\xA5'));
             SetModified(c, 1000000000);
         },
         true},
    };
    for (const Case& c : cases) {
        Fixture f;
        // A fixed time lets the second and third cases restore it exactly, so only content differs
        // from what the copy was made from.
        SetModified(f.container, 1000000000);
        LoadAtStart(f.container, f.cache);
        ASSERT_TRUE(QFileInfo::exists(f.copy)) << c.name;
        c.change(f.container);
        if (c.damaged) {
            EXPECT_THROW(LoadAtStart(f.container, f.cache), ContainerError) << c.name;
            continue;
        }
        const ContainerData now = LoadContainer(f.container);
        const ContainerData started = LoadAtStart(f.container, f.cache);
        ExpectSame(started, now, c.name);
        EXPECT_FALSE(FromCopy(started, f.cache)) << c.name;
        // The start that refused the stale copy writes a new one, which the following start maps.
        EXPECT_TRUE(FromCopy(LoadAtStart(f.container, f.cache), f.cache)) << c.name << ": the new copy is used";
    }
}

TEST(InflatedCache, ADamagedOrForeignCopyIsNeverUsedAndIsMadeAgain)
{
    using container::kBlocks;
    // Damage offsets are taken as 4096 bytes past the copy's start plus a block's offset from
    // container::kBlocks, so each case hits the named block.
    constexpr qint64 stream = 4096;
    struct Case {
        const char* name;
        std::function<void(const QString& copy)> damage;
    } cases[] = {
        {"cut short", [](const QString& p) { ASSERT_TRUE(QFile::resize(p, QFileInfo(p).size() / 2)); }},
        {"emptied", [](const QString& p) { ASSERT_TRUE(QFile::resize(p, 0)); }},
        {"its header", [](const QString& p) { Overwrite(p, 20, "\x01"); }},
        {"a foreign file of the same size",
         [](const QString& p) { Overwrite(p, 0, QByteArray(8192, 'Z')); }},
        {"a picture", [](const QString& p) { Overwrite(p, stream + 3, "#"); }},
        {"the meanings", [](const QString& p) { Overwrite(p, stream + kBlocks[2].offset + 10, "#"); }},
        {"a clip", [](const QString& p) { Overwrite(p, stream + kBlocks[5].offset + 150000, "#"); }},
        {"a font kept at the start", [](const QString& p) { Overwrite(p, stream + kBlocks[6].offset + 30, "#"); }},
        {"a font's table directory", [](const QString& p) { Overwrite(p, stream + kBlocks[9].offset + 4, "\x7F"); }},
        {"a folder in its place",
         [](const QString& p) {
             ASSERT_TRUE(QFile::remove(p));
             ASSERT_TRUE(QDir().mkpath(p));
         }},
    };
    for (const Case& c : cases) {
        Fixture f;
        LoadAtStart(f.container, f.cache);
        c.damage(f.copy);
        // Whatever the damage, the start must still deliver the reference bytes, inflated from the
        // container.
        const ContainerData started = LoadAtStart(f.container, f.cache);
        ExpectSame(started, f.whole, c.name);
        EXPECT_FALSE(FromCopy(started, f.cache)) << c.name;
        // When a folder stands at the copy's path no copy can be written, so only a regular file
        // is checked for being made again.
        if (QFileInfo(f.copy).isFile()) {
            EXPECT_TRUE(FromCopy(LoadAtStart(f.container, f.cache), f.cache)) << c.name << ": made again";
        }
    }
}

// Without a place for the copy the game starts as before, inflating every time.
TEST(InflatedCache, AStartWithoutAWritableCacheFolderLoadsAllTheSame)
{
    Fixture f;
    QFile blocker(f.dir.filePath("a file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFile inTheWay(QDir(f.cache).filePath("quorvel"));  // a file where the copy's folder belongs
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    // Three folders: an ordinary file, the cache whose "quorvel" entry is a file, and a path that
    // does not exist. Two starts each show that the second also inflates, since no copy could be
    // left.
    for (const QString& folder : {blocker.fileName(), f.cache, f.dir.filePath("no/such/folder/below/a/file")}) {
        for (int start = 0; start < 2; ++start) {
            const ContainerData started = LoadAtStart(f.container, folder);
            ExpectSame(started, f.whole, folder.toStdString());
            EXPECT_FALSE(FromCopy(started, folder)) << qPrintable(folder);
        }
    }
}

// Clearing the cache while the game runs takes nothing the game holds, and the next start makes
// the copy anew.
TEST(InflatedCache, ClearingTheCacheLosesNothingOfARunningGame)
{
    Fixture f;
    LoadAtStart(f.container, f.cache);
    const ContainerData running = LoadAtStart(f.container, f.cache);
    ASSERT_TRUE(FromCopy(running, f.cache));
    // The copy's folder is removed while `running` still holds its bytes; ExpectSame then checks
    // those bytes are still readable and unchanged.
    ASSERT_TRUE(QDir(QFileInfo(f.copy).absolutePath()).removeRecursively());
    ExpectSame(running, f.whole, "after the cache was cleared");
    // The next start finds no copy, inflates, and writes a new one.
    EXPECT_FALSE(FromCopy(LoadAtStart(f.container, f.cache), f.cache));
    EXPECT_TRUE(QFileInfo::exists(f.copy));
}
