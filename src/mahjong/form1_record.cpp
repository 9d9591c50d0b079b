// The learning record: read at start-up, written at closing, today's statistics after each pair.
#include "mahjong/form1.h"

#include "about/about_box.h"
#include "achieve/protocol_window.h"

#include "mahjong/model/day_stats.h"
#include "mahjong/model/record_messages.h"
#include "mahjong/model/record_storage.h"
#include "platform/system.h"

#include <QApplication>

namespace quorvel {

// Returns false only when the user cancels the question about a corrupt record, and then nothing
// is written back at closing. An unreadable file only brings a warning, and start-up goes on.
bool TForm1::ReadRecordFront()
{
    recordStore = std::make_unique<RecordStore>(RecordFilePath(options.folder), LevelLengthsOf(data.LevelChars));
    recordStatus = recordStore->ReadFront(record_);
    if (recordStatus == RecordStore::FrontStatus::Unreadable)
        platform::Sys().ShowMessage(QApplication::applicationName(),
                                    kRecordUnreadablePrefix + recordStore->path() + QStringLiteral(": ") +
                                        recordStore->reason(),
                                    platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    if (recordStatus != RecordStore::FrontStatus::Corrupt)
        return true;
    const auto answer = platform::Sys().ShowMessage(kRecordCorruptCaption, kRecordCorruptText,
                                                    platform::MessageIcon::Question,
                                                    platform::MessageButtons::OkCancel);
    if (answer == platform::MessageResult::Cancel) {
        recordStore->WriteNothing();
        return false;
    }
    // On OK the corrupt file is deleted and the record starts empty, with the status set as if no
    // file existed, so ReadRecordSettings applies defaults.
    recordStore->DeleteCorruptFile();
    record_ = RecordState{};
    recordStatus = RecordStore::FrontStatus::NoFile;
    return true;
}

void TForm1::ReadRecordSettings()
{
    // Without a record that was read, the learned characters are reset and ApplySettings gets
    // false.
    if (recordStatus != RecordStore::FrontStatus::Read) {
        record_.LearnedChars = RecordState{}.LearnedChars;
        ApplySettings(false);
        return;
    }
    // When the settings are read, the best-time text is moved into Label6's tooltip and the
    // label's text is cleared.
    if (recordStore->ReadSettings(record_)) {
        Label6->clear();
        Label6->setToolTip(record_.BestTimeText);
    }
    ApplySettings(true);
}

void TForm1::WriteRecord()
{
    // A start-up that ended early (the corruption dialog's Cancel) built no controls to read.
    if (!recordStore || !options.writeRecord || !SettingBoxes[0])
        return;
    // Control states are copied into the record just before writing, so the file holds what is on
    // screen at closing.
    for (int i = 0; i < 7; ++i)
        record_.Settings[i] = SettingBoxes[i]->isChecked();
    for (int i = 0; i < 6; ++i)
        record_.LevelChecked[i] = LevelButtons[i]->isChecked();
    // While the program runs, the best times are kept in Label6's tooltip, so they are taken back
    // from there.
    record_.BestTimeText = Label6->toolTip();
    const SaveResult result = recordStore->Write(record_);
    // Only a failed save is reported to the user.
    if (result.outcome == SaveResult::Failed)
        platform::Sys().ShowMessage(QStringLiteral("Quorvel"), result.message(), platform::MessageIcon::Warning,
                                    platform::MessageButtons::Ok, this);
}

void TForm1::UpdateDayStats() { quorvel::UpdateDayStats(record_, CurrentLevel, clock); }

}  // namespace quorvel
