/*
 * Tests loading of the data container and decoding of its text blocks. A SyntheticContainer builds
 * the inflated content and deflates it; LoadContainerFromBytes and LoadContainer check it and
 * split it into the fields of ContainerData. Any damage throws a ContainerError whose text the
 * tests compare exactly. DecodeLines turns a text block into lines.
 */
#include "comm/model/container.h"
#include "comm/model/container_layout.h"
#include "comm/model/text_decoding.h"
#include "synthetic_container.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// A minimal font: table directory with one table at offset 28 of length 10 (end 38, padded to 40).
QByteArray TinyFont()
{
    QByteArray font("\x00\x01\x00\x00\x00\x01\x00\x10\x00\x00\x00\x00", 12);
    font.append("head", 4);
    font.append(QByteArray("\x00\x00\x00\x00\x00\x00\x00\x1C\x00\x00\x00\x0A", 12));
    // The font built here is 38 bytes long, while the loader's block for it holds 40 (checked
    // below), so the loader keeps the font up to its padded end.
    font.append(QByteArray(10, 'x'));
    return font;
}

}  // namespace

TEST(ContainerLoader, LoadsEveryBlockOfASyntheticContainer)
{
    SyntheticContainer synthetic;
    // Filling the pictures at 0 and 16 lets the test check both ends of the image block: the
    // start, and offset 141807.
    synthetic.pictures[0] = "first picture";
    synthetic.pictures[16] = "last picture";
    synthetic.fonts[1] = TinyFont();
    const ContainerData data = LoadContainerFromBytes(synthetic.Compressed(), "data0.qvl");

    ASSERT_EQ(data.LevelChars.size(), 6);
    for (int level = 0; level < 6; ++level)
        EXPECT_EQ(data.LevelChars[level].size(), container::kLevelSizes[level]) << "level " << level;
    EXPECT_EQ(data.LevelChars[0][0], QChar(0x4E00));  // the byte-order mark is not a character
    // Meanings are checked by count and by the last entry, index 2631, whose text is numbered from
    // one.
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
    // XOR with 0xA5 changes 40 bytes inside the deflate stream while its length stays the same, so
    // inflation itself fails with "data error" before any size check.
    for (int i = 100; i < 140; ++i)
        corrupted[i] = char(0xA5 ^ corrupted[i]);
    // Half a stream runs out of input while inflating, which is reported as "buffer error".
    QByteArray truncatedStream = good.left(good.size() / 2);
    // These two streams are validly compressed, so only the size check catches them: the expected
    // 24998354 bytes, against one fewer or one more.
    const QByteArray shortContent = SyntheticContainer::Compress(synthetic.Inflated().left(container::kInflatedSize - 1));
    const QByteArray longContent = SyntheticContainer::Compress(synthetic.Inflated() + "x");

    struct Case {
        const char* name;
        QByteArray bytes;
        std::string expected;
    } cases[] = {
        {"damaged deflate data", corrupted, "data error"},
        {"stream cut short", truncatedStream, "buffer error"},
        {"one byte short", shortContent,
         "The data container \"data0.qvl\" is incomplete or damaged: it holds 24998353 bytes instead of 24998354."},
        {"one byte long", longContent,
         "The data container \"data0.qvl\" is incomplete or damaged: it holds 24998355 bytes instead of 24998354."},
    };
    // A case that loads without throwing is a failure, and a case that throws must carry exactly
    // the expected text.
    for (const Case& c : cases) {
        try {
            LoadContainerFromBytes(c.bytes, "data0.qvl");
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const ContainerError& e) {
            EXPECT_EQ(e.what(), c.expected) << c.name;
        }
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
        // The message starts with the quoted path and goes on with the system's reason, which for
        // a missing file contains "No such file".
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(path))) << e.what();
        EXPECT_TRUE(message.contains("No such file")) << e.what();
    }
}

TEST(ContainerLoader, LoadsFromAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data0.qvl");
    ASSERT_TRUE(SyntheticContainer().WriteTo(path));
    // Six level lists show that the file was read and fully parsed.
    EXPECT_EQ(LoadContainer(path).LevelChars.size(), 6);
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
    // Byte-order marks are dropped, CR LF counts as one break, a lone CR breaks too, a final break
    // adds no empty line, and an empty block yields no lines.
    for (const Case& c : cases)
        EXPECT_EQ(DecodeLines(c.bytes), c.lines) << c.name;
}
