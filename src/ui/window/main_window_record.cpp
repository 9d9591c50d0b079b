// The learning record's file seen from the window: where it lives, its lock, opening it with its
// dialogs, and saving it as progress is made and at closing.
#include "ui/window/main_window.h"

#include "core/record/record_file.h"
#include "core/record/record_messages.h"
#include "core/record/record_storage.h"
#include "platform/quit_signals.h"
#include "platform/record_lock.h"
#include "platform/system.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSessionManager>
#include <csignal>
#include <cstdio>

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
        const auto answer = platform::Sys().ShowMessage(kRecordCorruptCaption, kRecordCorruptText,
                                                        platform::MessageIcon::Question, platform::MessageButtons::OkCancel);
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
    const QString folder = QFileInfo(path).absolutePath();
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
    const auto answer = Tell(kRecordNotWritablePrefix + problem + kRecordMoveOffer +
                                 QDir::toNativeSeparators(userPath) + kRecordMoveOfferEnd,
                             platform::MessageIcon::Question, platform::MessageButtons::OkCancel);
    if (answer != platform::MessageResult::Ok || !LockRecord(userPath)) {
        record_->WriteNothing();
        return;
    }
    const SaveResult moved = record_->MoveTo(userPath);
    if (moved.outcome == SaveResult::Failed)
        Tell(moved.message() + kRecordSaveFailedDuringPlay, platform::MessageIcon::Warning);
}

void MainWindow::KeepProgress()
{
    if (!record_ || !game_ || quitting_)
        return;
    record_->SetSettings(game_->settings());
    if (!record_->HasUnsavedChanges() || !record_->writable())
        return;
    const SaveResult result = record_->Save();
    if (result.outcome == SaveResult::Failed && !saveFailureSaid_) {
        saveFailureSaid_ = true;
        Tell(result.message() + kRecordSaveFailedDuringPlay, platform::MessageIcon::Warning,
             platform::MessageButtons::Ok, this);
    }
}

void MainWindow::SaveOnQuitRequests()
{
    auto* quitSignals = new platform::QuitSignals({SIGTERM, SIGHUP, SIGINT}, this);
    connect(quitSignals, &platform::QuitSignals::received, this, [this] {
        SaveBeforeQuit();
        QApplication::quit();
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { KeepProgress(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::KeepProgress);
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
    if (!evenUnchanged && !record_->HasUnsavedChanges())
        return;
    const SaveResult result = record_->Save();
    if (result.outcome == SaveResult::Failed)
        std::fprintf(stderr, "%s\n", qPrintable(result.message().trimmed()));
}

// The closing write. A failure leaves the old file as it was and lets the player try again or
// close without saving.
void MainWindow::SaveRecord()
{
    if (!record_ || !game_)
        return;
    if (quitting_) {
        SaveRecordQuietly(false);  // written just before
        return;
    }
    record_->SetSettings(game_->settings());
    for (;;) {
        const SaveResult result = record_->Save();
        if (result.outcome != SaveResult::Failed)
            return;
        const auto answer = Tell(result.message() + kRecordSaveFailedChoice, platform::MessageIcon::Warning,
                                 platform::MessageButtons::OkCancel, this);
        // A quit signal while the question stood has saved once more and ends the game.
        if (answer != platform::MessageResult::Ok || quitting_)
            return;
    }
}

}  // namespace quorvel
