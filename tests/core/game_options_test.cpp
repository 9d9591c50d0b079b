// The options file beside the record: what it reads, what it writes, and bad text.
#include "core/game/game_options.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace {

TEST(GameOptionsFile, ReadsWhatItWrote)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = GameOptionsPath(dir.path());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Options.ini")));
    EXPECT_TRUE(ReadGameOptions(path).askBeforeDiscard) << "no file: the question is on";
    ASSERT_TRUE(WriteGameOptions(path, GameOptions{false}));
    EXPECT_FALSE(ReadGameOptions(path).askBeforeDiscard);
    ASSERT_TRUE(WriteGameOptions(path, GameOptions{true}));
    EXPECT_TRUE(ReadGameOptions(path).askBeforeDiscard);
}

TEST(GameOptionsFile, TextItDoesNotKnowLeavesTheDefaults)
{
    struct Case {
        const char* text;
        bool ask;
    } cases[] = {
        {"AskBeforeNewGame=0\n", false},
        {"AskBeforeNewGame = 0\r\n", false},
        {"other=1\nAskBeforeNewGame=0", false},
        {"AskBeforeNewGame=maybe\n", true},
        {"AskBeforeNewGame\n", true},
        {"\xff\xfe garbage", true},
        {"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseGameOptions(QString::fromUtf8(c.text)).askBeforeDiscard, c.ask) << c.text;
}

TEST(GameOptionsFile, LearningOptionsRoundTripAndDefaultToTodaysGame)
{
    const GameOptions defaults;
    EXPECT_TRUE(defaults.toneColours);
    EXPECT_EQ(defaults.pairs, PairRule::SameCharacter);
    EXPECT_FALSE(defaults.review);
    EXPECT_EQ(ParseGameOptions(QStringLiteral("AskBeforeNewGame=1\n")), defaults) << "an older file";

    GameOptions changed;
    changed.toneColours = false;
    changed.pairs = PairRule::CharacterAndPinyin;
    changed.review = true;
    EXPECT_EQ(ParseGameOptions(GameOptionsText(changed)), changed);
    EXPECT_EQ(ParseGameOptions(GameOptionsText(defaults)), defaults);
    // Values it does not know leave each option as it was.
    EXPECT_EQ(ParseGameOptions(QStringLiteral("Pairs=Both\nReview=yes\nToneColours=2\n")), defaults);
}

TEST(GameOptionsFile, MakesTheRecordFolderButSaysWhenItCannotWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fresh = QDir(dir.path()).filePath(QStringLiteral("new/folder/Options.ini"));
    EXPECT_TRUE(WriteGameOptions(fresh, GameOptions{false}));
    EXPECT_FALSE(ReadGameOptions(fresh).askBeforeDiscard);

    // A plain file where the folder should be.
    const QString blocker = QDir(dir.path()).filePath(QStringLiteral("file"));
    QFile plain(blocker);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString impossible = QDir(blocker).filePath(QStringLiteral("Options.ini"));
    EXPECT_FALSE(WriteGameOptions(impossible, GameOptions{false}));
    EXPECT_TRUE(ReadGameOptions(impossible).askBeforeDiscard);
}

// Options.ini is read and written as the record is: a pipe or a huge file under its name is
// refused at once and said, never waited on; a new file is 0600 whatever the umask; a save is a
// new file renamed over the old one.
TEST(GameOptionsFile, OddFilesAreRefusedAtOnceAndSaid)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Options.ini"));
    const QByteArray name = QFile::encodeName(path);
    const auto oversized = [&] {
        QFile big(path);
        return big.open(QIODevice::WriteOnly) && big.write("AskBeforeNewGame=0\n") > 0 &&
               big.resize(3 * 1024 * 1024);  // sparse: the size is what counts
    };
    struct Case {
        const char* what;
        std::function<bool()> make;
        const char* said;
    } cases[] = {
        {"pipe", [&] { return ::mkfifo(name.constData(), 0600) == 0; }, "not a regular file"},
        {"folder", [&] { return QDir().mkdir(path); }, "not a regular file"},
        {"oversized", oversized, "bytes long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(name.constData());
        ::rmdir(name.constData());
        ASSERT_TRUE(c.make());
        QString problem;
        const GameOptions read = ReadGameOptions(path, &problem);  // a blocking open would hang here
        EXPECT_EQ(read, GameOptions{});
        EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QLatin1String(c.said))) << problem.toStdString();
    }
    // A missing file is a first start, not a problem.
    ::unlink(name.constData());
    QString problem;
    EXPECT_EQ(ReadGameOptions(path, &problem), GameOptions{});
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

TEST(GameOptionsFile, WrittenPrivateAndWholeWhateverTheUmask)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("data/quorvel"));
    const QString path = QDir(folder).filePath(QStringLiteral("Options.ini"));
    const mode_t previous = ::umask(0);
    const bool written = WriteGameOptions(path, GameOptions{false});
    ::umask(previous);
    ASSERT_TRUE(written);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "mode bits, which hold for root as for anyone";
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    // Replaced, not rewritten in place: a reader (or a crash) never meets half a file.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    const ino_t before = info.st_ino;
    GameOptions changed;
    changed.review = true;
    ASSERT_TRUE(WriteGameOptions(path, changed));
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_NE(info.st_ino, before);
    EXPECT_EQ(ReadGameOptions(path), changed);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Options.ini")})
        << "no temporary file left";
}

}  // namespace
}  // namespace quorvel
