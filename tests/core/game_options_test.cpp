// The options file beside the record: what it reads, what it writes, and bad text.
#include "core/game/game_options.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quorvel
