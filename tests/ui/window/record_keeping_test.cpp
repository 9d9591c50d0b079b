// The record survives the run: saved pair by pair and on a quit signal, one game per record, a
// record that cannot be written where it is offered a place, an earlier game's record taken over,
// and a failed closing save that the player may try again.
#include "started_window_fixture.h"

#include "../../core/record_faults.h"
#include "core/learn/review_file.h"
#include "core/record/record_messages.h"
#include "platform/game_end.h"
#include "platform/record_lock.h"
#include "ui/window/settings_panel.h"
#include "ui/protocol/protocol_chart.h"
#include "record_test_bytes.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <deque>
#include <functional>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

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

    // A child process's game: its record in `childFolder`, saving on quit requests as the program does.
    void StartChildGame(const QString& childFolder, RecordPlace& place)
    {
        place.path = childFolder + QStringLiteral("/Record.qvl");
        place.userFolder = childFolder + QStringLiteral("/user");
        StartOptions options;
        options.folder = childFolder;
        options.seed = 7;
        options.recordPlace = place;
        window = std::make_unique<MainWindow>(options);
        ASSERT_EQ(window->Start(), 0);
        window->SaveOnQuitRequests();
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

// A record that could not be written beside the game and was moved to the data folder is the one
// every later start plays on, with the place chosen as the program chooses it: the stale copy
// beside the game is never offered again and never replaces the newer record.
TEST_F(RecordKeeping, ARecordMovedToTheDataFolderStaysThereOverThreeStarts)
{
    ASSERT_TRUE(container.WriteTo(folder.filePath(QStringLiteral("data0.qvl"))));
    const QByteArray beside = PlaceRecord(folder.path(), Progress(), container);
    ReadOnlyFolder locked(folder.path());
    if (locked.AcceptsNewFiles())
        GTEST_SKIP() << "this system cannot make a folder read-only";
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        scripted.messages.clear();
        scripted.answers = {platform::MessageResult::Ok};  // whatever is offered is accepted
        ASSERT_EQ(StartAt(ChooseRecordPlace(folder.path(), folder.path(), QString(), userFolder.path(), QDir::homePath())), 0);
        EXPECT_EQ(scripted.messages.size(), start == 1 ? 1 : 0) << scripted.messages.join("\n").toStdString();
        EXPECT_EQ(window->record().path(), UserRecordPath());
        EXPECT_EQ(window->record().rounds(), 9 + start - 1) << "the newest progress is the one played on";
        PlayOnePair();
        window->Shutdown();
        const RecordState kept = ReadBack(UserRecordPath());
        EXPECT_EQ(kept.Rounds, 9 + start);
        EXPECT_EQ(kept.LearnedChars, window->record().state().LearnedChars);
        window.reset();
    }
    EXPECT_EQ(FileBytes(RecordPath()), beside);
    EXPECT_EQ(QDir(userFolder.filePath(QStringLiteral("quorvel"))).entryList({QStringLiteral("Record.replaced*")}),
              QStringList{})
        << "nothing was replaced";
}

// Two game folders, one record file: a symbolic link in the second folder leads to the first
// one's record. Whichever game starts first, the other is refused.
TEST_F(RecordKeeping, ARecordReachedThroughALinkIsLockedAsTheFileItLeadsTo)
{
    const QByteArray old = PlaceRecord(folder.path(), Progress(), container);
    QTemporaryDir linked;
    ASSERT_TRUE(container.WriteTo(linked.filePath(QStringLiteral("data0.qvl"))));
    ASSERT_TRUE(QFile::link(RecordPath(), linked.filePath(QStringLiteral("Record.qvl"))));
    RecordPlace throughLink;
    throughLink.path = linked.filePath(QStringLiteral("Record.qvl"));
    throughLink.userFolder = userFolder.filePath(QStringLiteral("quorvel"));
    const auto secondGame = [&](const QString& gameFolder, const RecordPlace& place) {
        StartOptions options;
        options.folder = gameFolder;
        options.clock = [this] { return now; };
        options.recordPlace = place;
        return std::make_unique<MainWindow>(options);
    };

    ASSERT_EQ(Start(), 0);
    auto second = secondGame(linked.path(), throughLink);
    EXPECT_NE(second->Start(), 0) << "the game through the link ran beside the game on the file";
    ASSERT_EQ(scripted.messages.size(), 1);
    EXPECT_TRUE(scripted.messages[0].contains(QString(kRecordBusyPrefix))) << scripted.messages[0].toStdString();
    second->Shutdown();
    second.reset();
    window->Shutdown();
    window.reset();
    EXPECT_EQ(FileBytes(RecordPath()), old);

    scripted.messages.clear();
    ASSERT_EQ(StartAt(throughLink), 0);
    second = secondGame(folder.path(), BesideThePlace());
    EXPECT_NE(second->Start(), 0) << "the game on the file ran beside the game through the link";
    ASSERT_EQ(scripted.messages.size(), 1);
    EXPECT_TRUE(scripted.messages[0].contains(QString(kRecordBusyPrefix) + RecordPath())) << scripted.messages[0].toStdString();
    second->Shutdown();
}

// A disk that takes no more bytes fails the record and the review schedule alike: said once, in one
// message naming both files, and both are tried again until they are saved.
TEST_F(RecordKeeping, AFullDiskIsSaidOnceForRecordAndReviewAndBothAreSavedLater)
{
    PlaceRecord(folder.path(), Progress(), container);
    ASSERT_EQ(Start(), 0);
    const QString reviewPath = ReviewFilePath(RecordPath());
    std::set<char16_t> played;
    const auto playPair = [&] {
        const auto [a, b] = FreePair();
        ASSERT_NE(a, -1);
        played.insert(game().board().SlotChar[a].unicode());
        PlayOnePair();
    };
    playPair();
    ASSERT_EQ(ReadReviewFile(reviewPath).schedule.entries().size(), 1);

    // The file size limit makes every write past a few bytes fail (EFBIG), for root as well.
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = previous;
    tiny.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    playPair();
    playPair();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(scripted.messages.size(), 1) << scripted.messages.join("\n").toStdString();
    const QString said = scripted.messages[0];
    EXPECT_TRUE(said.contains(RecordPath())) << said.toStdString();
    EXPECT_TRUE(said.contains(reviewPath)) << said.toStdString();
    EXPECT_TRUE(said.contains(QString(kRecordSaveFailedDuringPlay))) << said.toStdString();
    EXPECT_EQ(ReadReviewFile(reviewPath).schedule.entries().size(), 1) << "the limit held";

    window->Shutdown();
    EXPECT_EQ(scripted.messages.size(), 1) << scripted.messages.join("\n").toStdString();
    EXPECT_EQ(ReadBack(RecordPath()).LearnedChars, window->record().state().LearnedChars);
    const ReviewReading review = ReadReviewFile(reviewPath);
    ASSERT_EQ(review.status, ReviewReading::Read) << review.problem.toStdString();
    EXPECT_EQ(review.schedule.entries().size(), qsizetype(played.size())) << "the pairs played on the full disk";
}

// Another program destroying the game's window (xdotool windowclose): the game saves and ends,
// saying why, instead of running on without a window.
TEST_F(RecordKeeping, AWindowDestroyedFromOutsideSavesAndEnds)
{
    PlaceRecord(folder.path(), Progress(), container);
    ASSERT_EQ(Start(), 0);
    window->SaveOnQuitRequests();
    window->show();
    const quint32 id = quint32(window->internalWinId());
    ASSERT_NE(id, 0u);
    PlayOnePair();
    ASSERT_TRUE(QFile::remove(RecordPath()));  // only the ending's save can make it again
    platform::ForgetEndReason();
    const auto destroyNotify = [](quint32 window) {
        xcb_destroy_notify_event_t event{};
        event.response_type = XCB_DESTROY_NOTIFY;
        event.event = event.window = window;
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
    };
    QTimer::singleShot(0, qApp, [&] {
        destroyNotify(id + 1);  // some other window
        QTimer::singleShot(50, qApp, [&] {
            EXPECT_FALSE(QFile::exists(RecordPath())) << "another window's end ended the game";
            destroyNotify(id);
        });
    });
    QTimer::singleShot(10000, qApp, [] { QApplication::exit(3); });
    EXPECT_EQ(QApplication::exec(), 0) << "the game ran on without its window";
    EXPECT_EQ(ReadBack(RecordPath()).Rounds, 10);
    EXPECT_EQ(platform::EndReasonSaid(), QStringLiteral("another program destroyed the game's window"));
}

// The game ends only when its own window closes: the last other window closing while the main
// window is hidden (as it is while the record window has its place) leaves it running.
TEST_F(RecordKeeping, AnotherWindowClosingWhileTheGameIsHiddenDoesNotEndIt)
{
    ASSERT_EQ(Start(), 0);
    window->SaveOnQuitRequests();
    window->show();
    QWidget other;
    other.show();
    window->hide();
    platform::ForgetEndReason();
    QTimer::singleShot(0, qApp, [&] { other.close(); });
    QTimer::singleShot(300, qApp, [] { QApplication::exit(3); });
    EXPECT_EQ(QApplication::exec(), 3) << "the game ended by itself: " << platform::EndReasonSaid().toStdString();

    // Closing the game's own window does end it, and says nothing: the player did it.
    platform::ForgetEndReason();
    window->show();
    QTimer::singleShot(0, qApp, [&] { window->close(); });
    QTimer::singleShot(5000, qApp, [] { QApplication::exit(3); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(platform::EndReasonSaid(), QString());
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
    ASSERT_NO_FATAL_FAILURE(StartChildGame(childFolder, place));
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
        // Said on standard error with the sender, so a stray signal is told from a fault of the game.
        const QString said = QString::fromLocal8Bit(child.readAllStandardError());
        EXPECT_TRUE(said.contains(QStringLiteral("Quorvel ends: %1, sent by process %2")
                                      .arg(QString::fromLatin1(sigabbrev_np(signalNumber)).prepend(QStringLiteral("SIG")))
                                      .arg(::getpid())))
            << said.toStdString();
    }
}

// The child half of the lost-display test below: a started game whose player ticks Pinyin, then
// Qt's X11 platform ending the process as it does when the display goes away.
TEST_F(RecordKeeping, ChildTicksPinyinAndLosesItsDisplay)
{
    const QString childFolder = qEnvironmentVariable("QUORVEL_DISPLAY_CHILD_FOLDER");
    if (childFolder.isEmpty())
        GTEST_SKIP() << "run by ASettingChangedBeforeTheDisplayIsLostIsKept";
    RecordPlace place;
    ASSERT_NO_FATAL_FAILURE(StartChildGame(childFolder, place));
    window->settingsPanel().pinyinBox()->click();
    // The change is on disk at once; the exit's own save must make the record once more.
    QFile::rename(place.path, childFolder + QStringLiteral("/after-change.qvl"));
    window->record().CountRound();
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    std::exit(1);
}

TEST_F(RecordKeeping, ASettingChangedBeforeTheDisplayIsLostIsKept)
{
    if (!qEnvironmentVariableIsEmpty("QUORVEL_DISPLAY_CHILD_FOLDER"))
        GTEST_SKIP();
    QTemporaryDir childFolder;
    ASSERT_TRUE(container.WriteTo(childFolder.filePath(QStringLiteral("data0.qvl"))));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVEL_DISPLAY_CHILD_FOLDER"), childFolder.path());
    // The child ends by exit(1) with its window alive, as Qt's X11 code does: a sanitizer build is
    // told not to count what was still alive as leaked.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer.isEmpty() ? QStringLiteral("detect_leaks=0") : sanitizer + QStringLiteral(":detect_leaks=0"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RecordKeeping.ChildTicksPinyinAndLosesItsDisplay")});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 1) << said.toStdString();
    const auto opened = [&](const char* name) {
        auto record = std::make_unique<LearningRecord>(childFolder.filePath(QLatin1String(name)),
                                                       LevelLengthsOf(container.levelChars));
        EXPECT_EQ(record->Open(), LearningRecord::FrontStatus::Read) << name;
        return record;
    };
    const bool ticked = !Settings{}.pinyin;  // the child's first start had the defaults
    const auto atChange = opened("after-change.qvl");
    EXPECT_EQ(atChange->settings().pinyin, ticked) << "saved when it was made";
    const auto atExit = opened("Record.qvl");
    EXPECT_EQ(atExit->settings().pinyin, ticked);
    EXPECT_EQ(atExit->rounds(), atChange->rounds() + 1) << "and what changed after it, saved on the way out";
    EXPECT_TRUE(said.contains(QStringLiteral("Quorvel ends: the connection to the display was lost.")))
        << said.toStdString();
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
