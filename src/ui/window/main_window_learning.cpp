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
            // One that cannot be moved is never written over.
            QString error;
            const QString aside = MoveAside(path, QStringLiteral("damaged"), options_.clock(), error);
            reviewFileKept_ = aside.isEmpty();
            platform::Sys().ShowMessage(QApplication::applicationName(),
                                        DamagedReviewMessage(path, read.problem, aside, error),
                                        platform::MessageIcon::Warning, platform::MessageButtons::Ok, this);
        }
    }
    game_->SetReviewSchedule(&review_);
    connect(game_.get(), &GameModel::reviewChanged, this, &MainWindow::NoteReviewChanged);

    settingsPanel_->ShowLearning(gameOptions_);
    connect(settingsPanel_, &SettingsPanel::learningEdited, this, [this] {
        gameOptions_ = settingsPanel_->LearningValue(gameOptions_);
        SaveGameOptions();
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

// The schedule is saved with the record: a change marks it, and the record's saving writes both
// (a pair changes the schedule just before the board), so that a full disk is said once for both
// and both are tried again together.
void MainWindow::NoteReviewChanged()
{
    reviewUnsaved_ = true;
    KeepProgress();
}

QString MainWindow::SaveReview()
{
    if (!reviewUnsaved_ || record_->path().isEmpty() || !record_->writable() || reviewFileKept_ ||
        !options_.writeRecord) {
        return {};
    }
    const QString problem = WriteReviewFile(ReviewFilePath(record_->path()), review_);
    if (problem.isEmpty())
        reviewUnsaved_ = false;
    return problem;
}

}  // namespace quorvel
