// The record survives the run: saved pair by pair and on a quit signal, one game per record, a
// record that cannot be written where it is offered a place, an earlier game's record taken over,
// and a failed closing save that the player may try again.
#include "started_window_fixture.h"

#include "../../core/record_faults.h"
#include "core/record/record_messages.h"
#include "platform/record_lock.h"
#include "ui/protocol/protocol_chart.h"
#include "record_test_bytes.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <deque>
#include <functional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel::test {
namespace {

// Answers the game's questions about the record from a list and may change the world before
// answering; other messages (the synthetic fonts do not install) are let through.
class ScriptedSystem : public FixedScreenSystem {
public:
    platform::MessageResult ShowMessage(const QString& caption, const QString& text, platform::MessageIcon icon,
                                        platform::MessageButtons buttons, QWidget* parent) override
    {
        if (!text.contains(QRegularExpression(QStringLiteral("[Rr]ecord|protocol"))))
            return platform::MessageResult::Ok;
        FixedScreenSystem::ShowMessage(caption, text, icon, buttons, parent);
        if (beforeAnswer)
            beforeAnswer(static_cast<int>(messages.size()));
        if (answers.empty())
            return platform::MessageResult::Cancel;
        const platform::MessageResult next = answers.front();
        answers.pop_front();
        return next;
    }
    std::deque<platform::MessageResult> answers;
    std::function<void(int)> beforeAnswer;
};

class RecordKeeping : public StartedWindow {
protected:
    RecordKeeping() { platform::SetSystem(&scripted); }
    ~RecordKeeping() override
    {
        if (window)
            window->Shutdown();
        window.reset();
        platform::SetSystem(&system);
    }

    QString RecordPath() const { return folder.filePath(QStringLiteral("Record.qvl")); }
    QString UserRecordPath() const { return userFolder.filePath(QStringLiteral("quorvel/Record.qvl")); }

    RecordState Progress() const
    {
        RecordState record;
        record.LearnedChars[0] = container.levelChars[0].left(11);
        record.Rounds = 9;
        record.DayStats[0][29] = {11, 0, 45300.5};
        return record;
    }

    RecordState ReadBack(const QString& path) const
    {
        RecordState record;
        OpenRecord open;
        EXPECT_TRUE(ReadRecordFront(FileBytes(path), LevelLengthsOf(container.levelChars), record, open).ok) << path.toStdString();
        return record;
    }

    // The start with an explicit place, as the program's entry gives it.
    int StartAt(const RecordPlace& place)
    {
        if (!QFile::exists(folder.filePath(QStringLiteral("data0.qvl")))) {
            EXPECT_TRUE(container.WriteTo(folder.filePath(QStringLiteral("data0.qvl"))));
        }
        StartOptions options;
        options.folder = folder.path();
        options.seed = 7;
        options.clock = [this] { return now; };
        options.recordPlace = place;
        window = std::make_unique<MainWindow>(options);
        return window->Start();
    }

    RecordPlace BesideThePlace() const
    {
        RecordPlace place;
        place.path = RecordPath();
        place.userFolder = userFolder.filePath(QStringLiteral("quorvel"));
        return place;
    }

    ScriptedSystem scripted;
    QTemporaryDir userFolder;
};

TEST_F(RecordKeeping, EveryRemovedPairIsOnDiskAtOnce)
{
    PlaceRecord(folder.path(), Progress(), container);
    ASSERT_EQ(Start(), 0);
    PlayOnePair();
    RecordState onDisk = ReadBack(RecordPath());
    EXPECT_EQ(onDisk.Rounds, 10) << "the game counted when the first tile was taken";
    EXPECT_EQ(onDisk.LearnedChars[0], window->record().state().LearnedChars[0]);
    PlayOnePair();
    onDisk = ReadBack(RecordPath());
    EXPECT_EQ(onDisk.LearnedChars, window->record().state().LearnedChars);
    EXPECT_EQ(onDisk.DayStats[0][29].count, window->record().state().DayStats[0][29].count);
    EXPECT_TRUE(scripted.messages.isEmpty()) << scripted.messages.join("\n").toStdString();
}

// Whatever a killed save left, the next start clears away; nothing else of the folder goes.
TEST_F(RecordKeeping, LeftoversOfAKilledSaveGoAtStart)
{
    PlaceRecord(folder.path(), Progress(), container);
    QFile(folder.filePath(QStringLiteral(".Record.qvl.0123abcd.tmp"))).open(QIODevice::WriteOnly);
    QFile(folder.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    ASSERT_EQ(Start(), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral(".Record.qvl.0123abcd.tmp"))));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("notes.txt"))));
}

TEST_F(RecordKeeping, ASecondGameOnTheSameRecordIsRefusedAndAStaleLockIsNot)
{
    const QByteArray old = PlaceRecord(folder.path(), Progress(), container);
    ASSERT_EQ(Start(), 0);

    StartOptions options;
    options.folder = folder.path();
    options.clock = [this] { return now; };
    MainWindow second(options);
    EXPECT_NE(second.Start(), 0);
    ASSERT_EQ(scripted.messages.size(), 1);
    EXPECT_TRUE(scripted.messages[0].contains(QString(kRecordBusyPrefix) + RecordPath())) << scripted.messages[0].toStdString();
    second.Shutdown();
    EXPECT_EQ(FileBytes(RecordPath()), old) << "the refused game wrote nothing";
    window->Shutdown();
    window.reset();

    // A game killed while holding the lock: the lock dies with it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::RecordLock lock;
        const char held = lock.Acquire(folder.path()) == platform::RecordLock::Result::Held ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    platform::RecordLock probe;
    EXPECT_EQ(probe.Acquire(folder.path()), platform::RecordLock::Result::Busy) << "held by the other process";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    scripted.messages.clear();
    ASSERT_EQ(Start(), 0) << scripted.messages.join("\n").toStdString();
    EXPECT_TRUE(scripted.messages.isEmpty());
}

// The record with eleven characters stays the one the player plays on, in a folder that turned
// read-only: said once at start, with the offer to keep it in the data folder.
TEST_F(RecordKeeping, ARecordThatCannotBeWrittenWhereItIsMayMoveWithEverythingInIt)
{
    for (const platform::MessageResult answer : {platform::MessageResult::Ok, platform::MessageResult::Cancel}) {
        SCOPED_TRACE(answer == platform::MessageResult::Ok ? "moved" : "not moved");
        QFile::remove(RecordPath());
        QDir(userFolder.filePath(QStringLiteral("quorvel"))).removeRecursively();
        ASSERT_TRUE(container.WriteTo(folder.filePath(QStringLiteral("data0.qvl"))));
        const QByteArray beside = PlaceRecord(folder.path(), Progress(), container);
        ReadOnlyFolder locked(folder.path());
        if (locked.AcceptsNewFiles())
            GTEST_SKIP() << "this system cannot make a folder read-only";
        scripted.messages.clear();
        scripted.answers = {answer};
        ASSERT_EQ(StartAt(BesideThePlace()), 0);
        ASSERT_EQ(scripted.messages.size(), 1) << scripted.messages.join("\n").toStdString();
        const QString said = scripted.messages[0];
        EXPECT_TRUE(said.contains(QString(kRecordNotWritablePrefix) + RecordPath())) << said.toStdString();
        EXPECT_TRUE(said.contains(UserRecordPath())) << said.toStdString();
        EXPECT_EQ(window->record().state().LearnedChars[0].size(), 11) << "the progress read is the one played on";

        PlayOnePair();
        window->Shutdown();
        EXPECT_EQ(scripted.messages.size(), 1) << "said once: " << scripted.messages.join("\n").toStdString();
        EXPECT_EQ(FileBytes(RecordPath()), beside);
        if (answer == platform::MessageResult::Ok) {
            const RecordState moved = ReadBack(UserRecordPath());
            EXPECT_EQ(moved.LearnedChars[0], window->record().state().LearnedChars[0]);
            EXPECT_GE(moved.LearnedChars[0].size(), 11);
            EXPECT_EQ(moved.Rounds, 10);
        } else {
            EXPECT_FALSE(QFile::exists(UserRecordPath())) << "no empty record started in the data folder";
        }
        window.reset();
    }
}

TEST_F(RecordKeeping, AnInstalledGamesFirstStartOffersAnEarlierRecord)
{
    for (const platform::MessageResult answer : {platform::MessageResult::Ok, platform::MessageResult::Cancel}) {
        SCOPED_TRACE(answer == platform::MessageResult::Ok ? "taken over" : "declined");
        QDir(userFolder.filePath(QStringLiteral("quorvel"))).removeRecursively();
        const QByteArray earlier = PlaceRecord(folder.path(), Progress(), container);
        RecordPlace place;
        place.installed = true;
        place.userFolder = userFolder.filePath(QStringLiteral("quorvel"));
        place.path = UserRecordPath();
        place.takeOver = RecordPath();
        scripted.messages.clear();
        scripted.answers = {answer};
        ASSERT_EQ(StartAt(place), 0);
        ASSERT_EQ(scripted.messages.size(), 1);
        EXPECT_TRUE(scripted.messages[0].contains(QString(kRecordTakeOverPrefix) + RecordPath()))
            << scripted.messages[0].toStdString();
        if (answer == platform::MessageResult::Ok) {
            EXPECT_EQ(FileBytes(UserRecordPath()), earlier) << "copied at once";
            EXPECT_EQ(window->record().state().LearnedChars[0].size(), 11);
        } else {
            EXPECT_EQ(window->record().rounds(), 0);
        }
        PlayOnePair();
        window->Shutdown();
        window.reset();
        EXPECT_EQ(FileBytes(RecordPath()), earlier) << "the earlier game's own record stays";
        EXPECT_EQ(ReadBack(UserRecordPath()).Rounds, answer == platform::MessageResult::Ok ? 10 : 1);
    }
}

// A save at closing that fails says where the record should have gone and why; OK tries again.
TEST_F(RecordKeeping, AFailedClosingSaveCanBeTriedAgain)
{
    PlaceRecord(folder.path(), Progress(), container);
    ASSERT_EQ(Start(), 0);
    PlayOnePair();
    const QByteArray afterThePair = FileBytes(RecordPath());
    auto locked = std::make_unique<ReadOnlyFolder>(folder.path());
    if (locked->AcceptsNewFiles())
        GTEST_SKIP() << "this system cannot make a folder read-only";
    Settings changed = game().settings();
    changed.meaning = !changed.meaning;
    game().SetSettings(changed);
    scripted.answers = {platform::MessageResult::Ok, platform::MessageResult::Ok};
    scripted.beforeAnswer = [&](int count) {
        if (count == 2)
            locked.reset();  // the player made room before the second try
    };
    window->Shutdown();
    ASSERT_EQ(scripted.messages.size(), 2) << scripted.messages.join("\n").toStdString();
    for (const QString& said : scripted.messages) {
        EXPECT_TRUE(said.contains(QString(kRecordSaveFailedPrefix) + RecordPath())) << said.toStdString();
        EXPECT_TRUE(said.contains(QString(kRecordSaveFailedChoice))) << said.toStdString();
    }
    EXPECT_NE(FileBytes(RecordPath()), afterThePair) << "the third try saved";
    EXPECT_EQ(ReadBack(RecordPath()).LearnedChars, window->record().state().LearnedChars);
}

// The child half of the signal test below: a started game that removed a pair, in the event loop
// until a signal ends it.
TEST_F(RecordKeeping, ChildPlaysAPairAndWaitsForASignal)
{
    const QString childFolder = qEnvironmentVariable("QUORVEL_SIGNAL_CHILD_FOLDER");
    if (childFolder.isEmpty())
        GTEST_SKIP() << "run by SignalAfterAPairSavesAndEndsWithStatusZero";
    RecordPlace place;
    place.path = childFolder + QStringLiteral("/Record.qvl");
    place.userFolder = childFolder + QStringLiteral("/user");
    StartOptions options;
    options.folder = childFolder;
    options.seed = 7;
    options.recordPlace = place;
    window = std::make_unique<MainWindow>(options);
    ASSERT_EQ(window->Start(), 0);
    window->SaveOnQuitRequests();
    const auto [a, b] = FreePair();
    ClickSlot(a);
    ClickSlot(b);
    // The pair's own save goes to a copy, so that only the signal's save can make the record.
    QFile::copy(place.path, childFolder + QStringLiteral("/after-pair.qvl"));
    QFile::remove(place.path);
    window->record().CountRound();
    QFile ready(childFolder + QStringLiteral("/ready"));
    ready.open(QIODevice::WriteOnly);
    ready.close();
    QTimer::singleShot(20000, qApp, [] { QApplication::exit(3); });  // no signal came
    const int status = QApplication::exec();
    window->Shutdown();
    ::_exit(status);
}

TEST_F(RecordKeeping, SignalAfterAPairSavesAndEndsWithStatusZero)
{
    if (!qEnvironmentVariableIsEmpty("QUORVEL_SIGNAL_CHILD_FOLDER"))
        GTEST_SKIP();
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        QTemporaryDir childFolder;
        ASSERT_TRUE(container.WriteTo(childFolder.filePath(QStringLiteral("data0.qvl"))));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORVEL_SIGNAL_CHILD_FOLDER"), childFolder.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=RecordKeeping.ChildPlaysAPairAndWaitsForASignal")});
        ASSERT_TRUE(child.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(childFolder.filePath(QStringLiteral("ready"))) && waited.elapsed() < 20000)
            QThread::msleep(20);
        ASSERT_TRUE(QFile::exists(childFolder.filePath(QStringLiteral("ready")))) << child.readAllStandardOutput().toStdString();
        ASSERT_FALSE(QFile::exists(childFolder.filePath(QStringLiteral("Record.qvl"))));
        ::kill(static_cast<pid_t>(child.processId()), signalNumber);
        ASSERT_TRUE(child.waitForFinished(20000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        const RecordState saved = ReadBack(childFolder.filePath(QStringLiteral("Record.qvl")));
        const RecordState afterPair = ReadBack(childFolder.filePath(QStringLiteral("after-pair.qvl")));
        EXPECT_EQ(saved.LearnedChars[0].size(), 1) << "the pair";
        EXPECT_EQ(saved.LearnedChars, afterPair.LearnedChars);
        EXPECT_EQ(saved.Rounds, afterPair.Rounds + 1) << "and what changed after it";
    }
}

// The date axis once took one label per day of whatever range it was handed: a range of centuries
// built millions of labels until the game was killed. It shows 30 days, whatever it is handed.
TEST(ProtocolChartAxis, NeverSpansMoreThanThirtyDays)
{
    ProtocolChart chart(nullptr);
    const QDateTime now(QDate(2024, 3, 15), QTime(14, 30));
    const struct {
        QDateTime first, last;
    } ranges[] = {
        {QDateTime(QDate(100, 1, 1), QTime(0, 0)), now},
        {now.addDays(-30), QDateTime(QDate(9999, 12, 31), QTime(0, 0))},
        {now, now.addDays(-3000)},  // the wrong way round
        {QDateTime(), now},
        {now.addDays(-30), now},
    };
    for (const auto& range : ranges) {
        chart.SetDateRange(range.first, range.last);
        EXPECT_LE(chart.BottomAxis->categoriesLabels().size(), kChartDays);
        EXPECT_LE(chart.BottomAxis->max() - chart.BottomAxis->min(), kChartDays * 86400000.0 + 1);
    }
    EXPECT_EQ(chart.BottomAxis->categoriesLabels().size(), kChartDays) << "a label for each of the last 30 days";
}

}  // namespace
}  // namespace quorvel::test
