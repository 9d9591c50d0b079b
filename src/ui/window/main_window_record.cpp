// The learning record's file seen from the window: opening it with its dialogs, and saving it.
#include "ui/window/main_window.h"

#include "core/record/record_file.h"
#include "core/record/record_messages.h"
#include "core/record/record_storage.h"
#include "platform/system.h"

#include <QApplication>

namespace quorvel {

// The front of the record file; a corrupt one asks the player first, an unreadable one is left
// alone and the player is told that this run's progress will not be kept.
bool MainWindow::OpenRecord()
{
    record_ = std::make_unique<LearningRecord>(RecordFilePath(options_.folder), LevelLengthsOf(content_.LevelChars),
                                               options_.clock);
    if (!options_.writeRecord)
        record_->WriteNothing();
    const LearningRecord::FrontStatus status = record_->Open();
    if (status == LearningRecord::FrontStatus::Unreadable)
        platform::Sys().ShowMessage(QApplication::applicationName(),
                                    kRecordUnreadablePrefix + record_->path() + QStringLiteral(": ") + record_->reason(),
                                    platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    if (status != LearningRecord::FrontStatus::Corrupt)
        return true;
    const auto answer = platform::Sys().ShowMessage(kRecordCorruptCaption, kRecordCorruptText,
                                                    platform::MessageIcon::Question, platform::MessageButtons::OkCancel);
    if (answer == platform::MessageResult::Cancel) {
        record_->WriteNothing();
        return false;
    }
    record_->DiscardCorruptFile();
    return true;
}

void MainWindow::SaveRecord()
{
    if (!record_ || !game_)
        return;
    record_->SetSettings(game_->settings());
    const SaveResult result = record_->Save();
    if (result.outcome == SaveResult::Failed)
        platform::Sys().ShowMessage(QStringLiteral("Quorvel"), result.message(), platform::MessageIcon::Warning,
                                    platform::MessageButtons::Ok, this);
}

}  // namespace quorvel
