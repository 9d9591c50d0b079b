// The learning settings in the started window: defaults that leave today's game, the settings
// panel's rows and Options.ini, character and pinyin deals, and a damaged review file that costs
// only the schedule.
#include "started_window_fixture.h"

#include "core/learn/review_file.h"
#include "ui/window/character_panel.h"
#include "ui/window/settings_panel.h"

#include <QCheckBox>
#include <QComboBox>

namespace quorvel::test {
namespace {

class LearningWindow : public StartedWindow {
protected:
    void WriteOptions(const QString& text)
    {
        QFile file(folder.filePath(QStringLiteral("Options.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // Every character of the first level a reading of its own (the container's pinyin block is
    // small: the readings stay short).
    void DistinctReadings()
    {
        for (int k = 0; k < container.levelChars.value(0).size() && k < container.pinyin.size(); ++k)
            container.pinyin[k] = QStringLiteral("m%1").arg(k);
    }
    // What was said about the review file; the synthetic container's own font complaint aside.
    QStringList ReviewMessages() const
    {
        QStringList said;
        for (const QString& message : system.messages)
            if (message.contains(QStringLiteral("review"), Qt::CaseInsensitive))
                said << message;
        return said;
    }
    int PinyinTiles()
    {
        int count = 0;
        for (int s = 0; s < kSlotCount; ++s)
            count += game().SlotKind(s) == TileKind::Pinyin;
        return count;
    }
};

TEST_F(LearningWindow, WithoutAnOptionsFileTheGameIsTodays)
{
    ASSERT_EQ(Start(), 0);
    SettingsPanel& panel = window->settingsPanel();
    EXPECT_TRUE(panel.toneColoursBox()->isChecked());
    EXPECT_EQ(panel.pairsChoice()->currentIndex(), 0);
    EXPECT_FALSE(panel.reviewBox()->isChecked());
    EXPECT_EQ(game().pairRule(), PairRule::SameCharacter);
    EXPECT_FALSE(game().reviewDeals());
    EXPECT_EQ(PinyinTiles(), 0);
    EXPECT_TRUE(ReviewMessages().isEmpty()) << system.messages.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Review.txt")))) << "nothing collected yet";
}

TEST_F(LearningWindow, PairsFromTheOptionsFileAndFromThePanel)
{
    DistinctReadings();
    WriteOptions(QStringLiteral("Pairs=CharacterAndPinyin\nToneColours=0\nReview=1\n"));
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(PinyinTiles(), 72);
    EXPECT_FALSE(window->settingsPanel().toneColoursBox()->isChecked());
    EXPECT_TRUE(window->settingsPanel().reviewBox()->isChecked());

    // Back to the same character: the board keeps its pairs until the next deal.
    QComboBox* pairs = window->settingsPanel().pairsChoice();
    pairs->setCurrentIndex(0);
    emit pairs->activated(0);
    EXPECT_EQ(PinyinTiles(), 72);
    EXPECT_TRUE(FileBytes(folder.filePath(QStringLiteral("Options.ini"))).contains("Pairs=SameCharacter"));
    ASSERT_TRUE(game().Deal());
    EXPECT_EQ(PinyinTiles(), 0);
}

TEST_F(LearningWindow, ADamagedReviewFileIsSaidOnceAndTheRecordStays)
{
    RecordState record;
    record.LearnedChars[0] = container.levelChars.value(0).left(5);
    record.Rounds = 12;
    const QByteArray recordBytes = PlaceRecord(folder.path(), record, container);
    const QString reviewPath = folder.filePath(QStringLiteral("Review.txt"));
    {
        QFile file(reviewPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Quorvel review 1\nnot a line of it\n");
    }
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(ReviewMessages().size(), 1);
    EXPECT_TRUE(ReviewMessages().front().contains(QStringLiteral("Review.txt"))) << ReviewMessages().front().toStdString();
    EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("Record.qvl"))), recordBytes) << "the record is untouched";
    EXPECT_EQ(window->record().rounds(), 12);
    // The damaged file is kept aside, and the message says where; the first pair starts a new
    // schedule in its place.
    const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("Review.damaged-*.txt")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(ReviewMessages().front().contains(folder.filePath(aside.front()))) << ReviewMessages().front().toStdString();
    EXPECT_EQ(FileBytes(folder.filePath(aside.front())), QByteArray("Quorvel review 1\nnot a line of it\n"));
    PlayOnePair();
    const ReviewReading read = ReadReviewFile(reviewPath);
    ASSERT_EQ(read.status, ReviewReading::Read) << read.problem.toStdString();
    EXPECT_EQ(read.schedule.entries().size(), 1);
    PlayOnePair();
    EXPECT_EQ(ReviewMessages().size(), 1) << "said once";
}

TEST_F(LearningWindow, PinyinInThePanelTakesToneColoursOnItsPlate)
{
    DistinctReadings();
    ASSERT_EQ(Start(), 0);
    Settings settings = game().settings();
    settings.pinyin = true;
    settings.meaning = false;
    game().SetSettings(settings);
    const auto [a, b] = FreePair();
    ASSERT_GE(a, 0);
    ClickSlot(a);
    const QString shown = window->characterPanel()->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("<span"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("background-color"))) << shown.toStdString();

    // Tone colours off: the panel shows the text as it is, at once.
    window->settingsPanel().toneColoursBox()->click();
    EXPECT_EQ(window->characterPanel()->text(), game().SlotHint(a));
}

}  // namespace
}  // namespace quorvel::test
