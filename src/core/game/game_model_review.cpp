// The game model's side of learning by recall: pinyin tiles, and the review schedule each
// collected pair updates.
#include "core/board/dealer.h"
#include "core/game/game_model.h"
#include "core/learn/review_schedule.h"
#include "core/record/learning_record.h"

namespace quorvel {

TileKind GameModel::SlotKind(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? board_.Kind[slot] : TileKind::Character;
}

QString GameModel::SlotFaceText(int slot) const
{
    if (slot < 0 || slot >= kSlotCount || board_.SlotChar[slot].isNull())
        return QString();
    if (board_.Kind[slot] == TileKind::Pinyin) {
        const QString reading = MainReading(SlotPinyin(slot));
        if (!reading.isEmpty())
            return reading;
    }
    return QString(board_.SlotChar[slot]);
}

// Review deals only change which characters come first; without them the draws are today's.
std::vector<QString> GameModel::FirstChoices() const
{
    if (!reviewDeals_ || !review_)
        return {};
    return ReviewFirstChoices(*review_, lists_.LevelChars.value(settings_.level),
                              record_.state().LearnedChars.value(settings_.level), clock_().toUTC());
}

void GameModel::NoteReview(QChar character)
{
    if (!review_)
        return;
    const QDateTime now = clock_();
    const double seconds = selectedAt_.isValid() ? std::max<qint64>(0, selectedAt_.msecsTo(now)) / 1000.0 : 0.0;
    review_->Collected(character, now.toUTC(), seconds);
    emit reviewChanged();
}

}  // namespace quorvel
