// The learning record's file seen from the window: where it lives, its lock, opening it with its
// dialogs, and saving it as progress is made and at closing.
#include "ui/window/main_window.h"

#include "core/record/record_file.h"
#include "core/record/record_messages.h"
#include "core/record/record_storage.h"
#include "platform/game_end.h"
#include "platform/quit_signals.h"
#include "platform/record_lock.h"
#include "platform/system.h"
#include "platform/window_gone_watch.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSessionManager>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>

namespace quorvel {

namespace {

platform::MessageResult Tell(const QString& text, platform::MessageIcon icon,
                             platform::MessageButtons buttons = platform::MessageButtons::Ok, QWidget* parent = nullptr)
{
    return platform::Sys().ShowMessage(QApplication::applicationName(), text, icon, buttons, parent);
}

bool HasProgress(const RecordState& record)
{
    if (record.Rounds > 0 || record.Fulfilments > 0)
        return true;
    for (int n = 0; n < kLevelCount; ++n)
        if (!record.LearnedChars.value(n).isEmpty() || record.LevelDone[n])
            return true;
    return false;
}

QString SamePlace(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool Occupied(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// The file a record's name leads to: a symbolic link's target (even when it is missing yet), so
// that two names for one file share one lock.
QString RecordTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

}  // namespace

// The record's place and lock first; then its front, where a corrupt file asks the player and an
// unreadable one is left alone; last, whether it can be written where it is.
bool MainWindow::OpenRecord()
{
    const RecordPlace place =
        options_.recordPlace ? *options_.recordPlace
                             : ChooseRecordPlace(options_.folder, options_.folder, QString(),
                                                 qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
    if (options_.writeRecord) {
        if (!LockRecord(place.path))
            return false;
        RemoveLeftoverTemporaries(place.path);
    }
    record_ = std::make_unique<LearningRecord>(place.path, LevelLengthsOf(content_.LevelChars), options_.clock);
    if (!options_.writeRecord)
        record_->WriteNothing();
    if (options_.writeRecord && !place.takeOver.isEmpty()) {
        OfferTakeOver(place);
        CheckRecordWritable(place);
        return true;
    }

    const LearningRecord::FrontStatus status = record_->Open();
    if (status == LearningRecord::FrontStatus::Unreadable)
        Tell(kRecordUnreadablePrefix + record_->path() + QStringLiteral(": ") + record_->reason(),
             platform::MessageIcon::Warning);
    if (status == LearningRecord::FrontStatus::Corrupt) {
        const QString text = kRecordCorruptPrefix + QDir::toNativeSeparators(record_->path()) + kRecordCorruptMiddle +
                             record_->reason() + kRecordCorruptChoice;
        const auto answer = platform::Sys().ShowMessage(kRecordCorruptCaption, text, platform::MessageIcon::Question,
                                                        platform::MessageButtons::OkCancel);
        if (answer == platform::MessageResult::Cancel) {
            record_->WriteNothing();
            return false;
        }
        if (options_.writeRecord) {
            // Kept under a dated name rather than deleted: a misjudged file or a flipped bit must
            // not cost months of progress.
            QString error;
            const QString aside = record_->DiscardCorruptFile(&error);
            if (!aside.isEmpty())
                Tell(kRecordKeptAsPrefix + QDir::toNativeSeparators(aside), platform::MessageIcon::Information);
            else
                Tell(kRecordNotMovedPrefix + error, platform::MessageIcon::Warning);
        }
    }
    if (options_.writeRecord)
        CheckRecordWritable(place);
    return true;
}

bool MainWindow::LockRecord(const QString& path)
{
    const QString folder = QFileInfo(RecordTarget(path)).absolutePath();
    MakeRecordFolder(folder);
    auto lock = std::make_shared<platform::RecordLock>();
    if (lock->Acquire(folder) == platform::RecordLock::Result::Busy) {
        Tell(kRecordBusyPrefix + QDir::toNativeSeparators(path), platform::MessageIcon::Warning);
        return false;
    }
    // A folder that cannot even be opened cannot take a record either, which is said later.
    recordLock_ = lock;
    return true;
}

// An installed game's first start: a record with progress found where an earlier game kept it is
// offered; it is copied, never moved, so the other game keeps its own.
void MainWindow::OfferTakeOver(const RecordPlace& place)
{
    auto found = std::make_unique<LearningRecord>(place.takeOver, LevelLengthsOf(content_.LevelChars), options_.clock);
    if (found->Open() == LearningRecord::FrontStatus::Read && HasProgress(found->state())) {
        const auto answer = Tell(kRecordTakeOverPrefix + QDir::toNativeSeparators(place.takeOver) +
                                     kRecordTakeOverMiddle + QDir::toNativeSeparators(place.path) + kRecordTakeOverEnd,
                                 platform::MessageIcon::Question, platform::MessageButtons::OkCancel);
        if (answer == platform::MessageResult::Ok) {
            const SaveResult copied = found->MoveTo(place.path);
            record_ = std::move(found);
            if (copied.outcome == SaveResult::Failed)
                Tell(copied.message() + kRecordSaveFailedDuringPlay, platform::MessageIcon::Warning);
            return;
        }
    }
    record_->Open();
}

// Said once, at start-up: a record that cannot be written where it was read may move to the
// player's data folder with everything it holds; otherwise this run's progress is not kept.
void MainWindow::CheckRecordWritable(const RecordPlace& place)
{
    if (!record_->writable())
        return;  // unreadable or not moved aside: the player has been told
    const QString problem = record_->WriteProblem();
    if (problem.isEmpty())
        return;
    const QString userPath = QDir(place.userFolder).filePath(QLatin1String(kRecordFileName));
    if (place.userFolder.isEmpty() || SamePlace(userPath) == SamePlace(record_->path())) {
        Tell(kRecordNotWritablePrefix + problem + kRecordNotWritableEnd, platform::MessageIcon::Warning);
        record_->WriteNothing();
        return;
    }
    // A record there holds progress of its own, newer than this one when it was moved there before:
    // this record never replaces it.
    if (Occupied(userPath)) {
        Tell(kRecordNotWritablePrefix + problem + kRecordMoveTaken + QDir::toNativeSeparators(userPath) +
                 kRecordNotWritableEnd,
             platform::MessageIcon::Warning);
        record_->WriteNothing();
        return;
    }
    const auto answer = Tell(kRecordNotWritablePrefix + problem + kRecordMoveOffer +
                                 QDir::toNativeSeparators(userPath) + kRecordMoveOfferEnd,
                             platform::MessageIcon::Question, platform::MessageButtons::OkCancel);
    if (answer != platform::MessageResult::Ok || !LockRecord(userPath)) {
        record_->WriteNothing();
        return;
    }
    const QString from = record_->path();
    const SaveResult moved = record_->MoveTo(userPath);
    if (moved.outcome == SaveResult::Failed)
        Tell(moved.message() + kRecordSaveFailedDuringPlay, platform::MessageIcon::Warning);
    // Later starts look for the record here, not beside the game, where an older one stays.
    if (SamePlace(record_->path()) == SamePlace(userPath))
        NoteRecordMovedFrom(place.userFolder, from);
}

// Saves the record when it changed, and the review schedule with it; a failure of either is said
// once in a run, both in one message, and both are tried again by the next save.
void MainWindow::KeepProgress()
{
    if (!record_ || !game_ || quitting_)
        return;
    record_->SetSettings(game_->settings());
    QStringList failures;
    if (record_->HasUnsavedChanges() && record_->writable()) {
        const SaveResult result = record_->Save();
        if (result.outcome == SaveResult::Failed)
            failures << result.error;
    }
    if (const QString review = SaveReview(); !review.isEmpty())
        failures << review;
    if (!failures.isEmpty() && !saveFailureSaid_) {
        saveFailureSaid_ = true;
        Tell(kRecordSaveFailedPrefix + failures.join(QLatin1Char('\n')) + kRecordSaveFailedDuringPlay,
             platform::MessageIcon::Warning, platform::MessageButtons::Ok, this);
    }
}

void MainWindow::SaveOnQuitRequests()
{
    // Only the player closing this window ends the game: another window closing while this one is
    // hidden (the record window in its place, a message box) must not end it behind the player's back.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    endsApplication_ = true;
    auto* quitSignals = new platform::QuitSignals({SIGTERM, SIGHUP, SIGINT}, this);
    connect(quitSignals, &platform::QuitSignals::received, this, [this](int signalNumber, qint64 sender) {
        EndWithoutClosing(platform::SignalEndText(signalNumber, sender));
    });
    // X tells of a window destroyed by another program only by an event; Qt would run on without it.
    auto* gone = new platform::WindowGoneWatch(
        [this](quint32 id) { return id != 0 && quint32(internalWinId()) == id; }, this);
    connect(gone, &platform::WindowGoneWatch::windowGone, this,
            [this] { EndWithoutClosing(QStringLiteral("another program destroyed the game's window")); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        sessionEnding_ = true;
        KeepProgress();
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (!closedByPlayer_)
            platform::SayWhyTheGameEnds(sessionEnding_ ? QStringLiteral("the session is ending (logout or shutdown)")
                                                       : QStringLiteral("it was asked to quit without its window closing"));
        KeepProgress();
    });
    // A lost display ends the process from inside Qt; what changed since the last save goes first.
    platform::ArmLastSave([this] { SaveBeforeQuit(); });
    lastSaveArmed_ = true;
}

void MainWindow::EndWithoutClosing(const QString& reason)
{
    platform::SayWhyTheGameEnds(reason);
    SaveBeforeQuit();
    QApplication::quit();
}

void MainWindow::DisarmLastSave()
{
    if (lastSaveArmed_)
        platform::DisarmLastSave();
    lastSaveArmed_ = false;
}

// This is the closing write of a game that ends without its window closing: it is written even
// when nothing changed.
void MainWindow::SaveBeforeQuit()
{
    quitting_ = true;
    SaveRecordQuietly(true);
}

void MainWindow::SaveRecordQuietly(bool evenUnchanged)
{
    if (!record_ || !game_)
        return;
    record_->SetSettings(game_->settings());
    if (evenUnchanged || record_->HasUnsavedChanges()) {
        const SaveResult result = record_->Save();
        if (result.outcome == SaveResult::Failed)
            std::fprintf(stderr, "%s\n", qPrintable(result.message().trimmed()));
    }
    if (const QString review = SaveReview(); !review.isEmpty())
        std::fprintf(stderr, "%s%s\n", kRecordSaveFailedPrefix.data(), qPrintable(review));
}

// The closing write, of the record and of a review schedule not yet saved. A failure leaves the old
// files as they were and lets the player try again or close without saving.
void MainWindow::SaveRecord()
{
    if (!record_ || !game_)
        return;
    if (quitting_) {
        SaveRecordQuietly(false);  // written just before
        return;
    }
    record_->SetSettings(game_->settings());
    bool recordDone = false;
    for (;;) {
        QStringList failures;
        if (!recordDone) {
            const SaveResult result = record_->Save();
            recordDone = result.outcome != SaveResult::Failed;
            if (!recordDone)
                failures << result.error;
        }
        if (const QString review = SaveReview(); !review.isEmpty())
            failures << review;
        if (failures.isEmpty())
            return;
        const auto answer = Tell(kRecordSaveFailedPrefix + failures.join(QLatin1Char('\n')) + kRecordSaveFailedChoice,
                                 platform::MessageIcon::Warning, platform::MessageButtons::OkCancel, this);
        // A quit signal while the question stood has saved once more and ends the game.
        if (answer != platform::MessageResult::Ok || quitting_)
            return;
    }
}

}  // namespace quorvel
