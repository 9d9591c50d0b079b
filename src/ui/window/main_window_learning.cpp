// Learning by recall in the main window: tone colours, character and pinyin pairs and the review
// schedule, all kept beside the record (Options.ini and the review file), never in it.
#include "ui/window/main_window.h"

#include "core/board/background_table.h"
#include "core/board/label_contrast.h"
#include "core/learn/review_file.h"
#include "core/record/record_storage.h"
#include "platform/system.h"
#include "ui/board/board_widget.h"
#include "ui/board/pinyin_face.h"
#include "ui/window/character_panel.h"
#include "ui/window/game_tooltips.h"
#include "ui/window/settings_panel.h"

#include <QApplication>
#include <QFileInfo>

namespace quorvel {

void MainWindow::ConnectLearning()
{
    // Only a record that lives in a file has a review file beside it.
    const QString path = record_->path().isEmpty() ? QString() : ReviewFilePath(record_->path());
    if (!path.isEmpty()) {
        const ReviewReading read = ReadReviewFile(path);
        review_ = read.schedule;
        if (read.status == ReviewReading::Damaged && record_->writable()) {
            // The damaged file is kept aside under a dated name; the next pair starts a new one.
            QString error;
            MoveAside(path, QStringLiteral("damaged"), options_.clock(), error);
            platform::Sys().ShowMessage(QApplication::applicationName(), DamagedReviewMessage(path, read.problem),
                                        platform::MessageIcon::Warning, platform::MessageButtons::Ok, this);
        }
    }
    game_->SetReviewSchedule(&review_);
    connect(game_.get(), &GameModel::reviewChanged, this, &MainWindow::SaveReview);

    settingsPanel_->ShowLearning(gameOptions_);
    connect(settingsPanel_, &SettingsPanel::learningEdited, this, [this] {
        gameOptions_ = settingsPanel_->LearningValue(gameOptions_);
        if (record_->writable())
            WriteGameOptions(OptionsFilePath(), gameOptions_);
        ApplyLearningOptions();
    });
    ApplyLearningOptions();
}

// Tone colours apply at once; the pairs and the review's choice of characters from the next deal.
void MainWindow::ApplyLearningOptions()
{
    game_->SetPairRule(gameOptions_.pairs);
    game_->SetReviewDeals(gameOptions_.review);
    const QString family = PinyinFaceFamily({fonts_.faces.HintFace, fonts_.faces.KaitiFace, QStringLiteral("DejaVu Sans")});
    board_->SetPinyinFaces(family, gameOptions_.toneColours);
    pinyinTips_->SetToneColours(gameOptions_.toneColours);
    ShowCharacterPanel();
}

void MainWindow::SaveReview()
{
    if (record_->path().isEmpty() || !record_->writable())
        return;
    const QString problem = WriteReviewFile(ReviewFilePath(record_->path()), review_);
    if (problem.isEmpty() || reviewFailureSaid_)
        return;
    // The record is saved on its own; only the schedule is at stake, so this is said once.
    reviewFailureSaid_ = true;
    platform::Sys().ShowMessage(QApplication::applicationName(),
                                QStringLiteral("The review file could not be saved: %1").arg(problem),
                                platform::MessageIcon::Warning, platform::MessageButtons::Ok, this);
}

}  // namespace quorvel
