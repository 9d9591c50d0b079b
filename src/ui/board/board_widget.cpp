// The board's pictures, its painting, and which part of it a change of the model repaints.
#include "ui/board/board_widget.h"

#include "core/board/slot_model.h"
#include "core/game/game_model.h"
#include "core/game/rewards.h"
#include "ui/board/board_accessible.h"
#include "ui/board/slot_hit.h"
#include "ui/common/tahoma.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <vector>

namespace quorvel {

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }

}  // namespace

BoardWidget::BoardWidget(GameModel& model, const ImageAssets& assets, QWidget* parent)
    : QWidget(parent), model_(model), pictures_(assets)
{
    setMouseTracking(true);
    // The board takes the keyboard: arrows, Enter, Space and Escape play it (board_keys.cpp).
    setFocusPolicy(Qt::StrongFocus);
    // The background covers every pixel, so nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetLogoWidth(64);
    peekTimer_.setSingleShot(true);
    peekTimer_.setInterval(GameModel::kPeekMs);
    // The peek ends when its shortest time is up and the button is no longer held.
    connect(&peekTimer_, &QTimer::timeout, this, [this] {
        if (!peekHeld_)
            model_.EndPeek();
    });
    connect(&model_, &GameModel::blockedTileClicked, this, &BoardWidget::Shake);
    connect(&shakeTimer_, &QTimer::timeout, this, &BoardWidget::ShakeFrame);
    connect(&model_, &GameModel::slotsChanged, this, &BoardWidget::SlotsChanged);
    connect(&model_, &GameModel::boardDealt, this, &BoardWidget::TakeDeal);
    connect(&model_, &GameModel::boardCleared, this, qOverload<>(&QWidget::update));
    connect(&model_, &GameModel::pausedChanged, this, &BoardWidget::PausedChanged);
    InstallBoardAccessibility();
    new BoardAnnouncer(*this, model_);
    TakeDeal();
}

void BoardWidget::SetLayout(const std::array<QRect, kSlotCount>& slotRects, QSize tile, const QFont& faceFont,
                            QPoint faceOrigin)
{
    slotRects_ = slotRects;
    pictures_.SetTile(tile, faceFont, faceOrigin);
    peekArea_ = PeekArea();
    update();
    RecheckPointerLater();
}

void BoardWidget::SetPinyinFaces(const QString& family, bool toneColours)
{
    pictures_.SetPinyinFamily(family);
    if (toneColours == toneColours_)
        return;
    toneColours_ = toneColours;
    TakeDeal();
}

void BoardWidget::SetRewardPicture(const QPixmap& picture)
{
    pictures_.SetReward(picture);
    if (model_.rewardCount() >= 0)
        update();
}

void BoardWidget::SetLogoWidth(int width)
{
    congratulationFont_ = TahomaOfHeight(width / 2, true);
    if (model_.rewardCount() >= 0)
        update();
}

QRect BoardWidget::slotRect(int slot) const { return IsSlot(slot) ? slotRects_[Index(slot)] : QRect(); }

// A lifted tile is drawn whole, so all of it is the player's to point at.
int BoardWidget::SlotAt(QPoint point) const
{
    for (int slot = kSlotCount - 1; slot >= 0; --slot)
        if (Lifted(slot) && slotRects_[Index(slot)].contains(point))
            return slot;
    return TopSlotAt(slotRects_, model_.board().Gone, point);
}

// Late in a game a free tile may sit in a pit, its face mostly hidden under the edges of higher
// stacks beside and below it. While the player attends to it (pointer, selection, focus ring,
// hint), it is drawn above them so its face reads whole.
bool BoardWidget::Lifted(int slot) const
{
    if (!IsSlot(slot) || model_.IsGone(slot) || slot == model_.peekSlot())
        return false;
    const bool attended = model_.Look(slot) == GameModel::TileLook::Highlighted || slot == model_.focusSlot();
    if (!attended || !IsSlotFree(model_.board(), slot))
        return false;
    const int layer = SlotPlaces()[Index(slot)].Layer;
    const QRect place = slotRects_[Index(slot)];
    for (int other = 0; other < kSlotCount; ++other)
        if (!model_.IsGone(other) && SlotPlaces()[Index(other)].Layer > layer &&
            slotRects_[Index(other)].intersects(place))
            return true;
    return false;
}

// A deal or a redraw: new characters and perhaps a new background, the whole board repainted.
void BoardWidget::TakeDeal()
{
    TilePictures::SlotFaces faces{};
    const BoardState& board = model_.board();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int group = board.ColourGroup[Index(slot)];
        const QChar character = model_.SlotChar(slot);
        if (character.isNull() || group < 0 || group >= int(GroupColours.size()))
            continue;
        const GroupColour& colour = GroupColours[Index(group)];
        const QString pinyin = model_.SlotKind(slot) == TileKind::Pinyin ? model_.SlotFaceText(slot) : QString();
        faces[Index(slot)] = {character, QColor(colour.Red, colour.Green, colour.Blue), pinyin, toneColours_};
    }
    pictures_.SetFaces(faces);
    pictures_.SetBackground(model_.background(), size());
    peekArea_ = PeekArea();
    update();
    RecheckPointerLater();
}

// Only the changed slots' places are repainted (and where the peeked tile is or was drawn).
void BoardWidget::SlotsChanged(const QVector<int>& changed)
{
    QRegion dirty;
    for (int slot : changed)
        if (IsSlot(slot))
            dirty += slotRects_[Index(slot)];
    const QRect peek = PeekArea();
    if (peek != peekArea_) {
        dirty += peekArea_;
        dirty += peek;
        peekArea_ = peek;
    }
    if (!dirty.isEmpty())
        update(dirty);
    RecheckPointerLater();
}

QPoint BoardWidget::PeekOffset() const
{
    const int slot = model_.peekSlot();
    if (!IsSlot(slot))
        return {};
    const QSize tile = slotRects_[Index(slot)].size();
    const QPoint direction = model_.peekDirection();
    return QPoint(direction.x() * (tile.width() * 4 / 5), direction.y() * (tile.height() * 4 / 5));
}

QRect BoardWidget::PeekArea() const
{
    const int slot = model_.peekSlot();
    if (!IsSlot(slot) || model_.IsGone(slot))
        return {};
    return slotRects_[Index(slot)].translated(PeekOffset());
}

void BoardWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before the first deal there is no background to paint: the deal paints its own.
    if (model_.dealNumber() > 0)
        pictures_.SetBackground(model_.background(), size());
}

void BoardWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (model_.paused()) {
        PaintPauseCover(painter);
        return;
    }
    // The device painted on decides the ratio: the screen, or an image the board is rendered into.
    pictures_.SetRatio(painter.paintEngine()->paintDevice()->devicePixelRatio());
    // One rectangle of the region at a time: under a clip of many rectangles Qt blends every
    // picture span by span and hands the spans to its thread pool, which costs a click far more
    // than the painting itself.
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        pictures_.background().Paint(painter, part);
        PaintTiles(painter, part);
    }
    painter.setClipping(false);
    PaintFocusRing(painter);
    PaintRewards(painter);
}

// Slot 0 first, so that every tile lies over the ones numbered below it.
void BoardWidget::PaintTiles(QPainter& painter, const QRect& part)
{
    const int peekSlot = model_.peekSlot();
    const QPoint peekOffset = PeekOffset();
    const QPoint shakeOffset = ShakeOffset();
    const auto paint = [&](int slot) {
        QRect place = slotRects_[Index(slot)];
        if (slot == peekSlot)
            place.translate(peekOffset);
        if (slot == shakeSlot_)
            place.translate(shakeOffset);
        if (!place.intersects(part) || model_.IsGone(slot))
            return;
        const bool highlighted = model_.Look(slot) == GameModel::TileLook::Highlighted;
        painter.drawPixmap(place.topLeft(), pictures_.body(highlighted ? TileBodyKind::Highlighted : TileBodyKind::Normal));
        const TileFace& face = pictures_.face(slot);
        if (!face.picture.isNull())
            painter.drawPixmap(place.topLeft() + face.offset, face.picture);
    };
    std::vector<int> lifted;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (Lifted(slot))
            lifted.push_back(slot);
        else
            paint(slot);
    }
    for (int slot : lifted)
        paint(slot);
}

// A cleared board: one picture per board cleared so far, the congratulation under the last one.
void BoardWidget::PaintRewards(QPainter& painter)
{
    const std::int32_t count = model_.rewardCount();
    if (count < 0)
        return;
    const QSize picture = pictures_.rewardSize();
    const std::vector<RewardPlace> places = RewardPlaces(count, width(), height(), picture.width(), picture.height());
    if (!pictures_.reward().isNull())
        for (const RewardPlace& place : places)
            painter.drawPixmap(QPoint(place.left, place.top), pictures_.reward());
    const QString text = CongratulationText(count);
    const QSize textSize = QFontMetrics(congratulationFont_).size(0, text);
    const QRect line(QPoint((width() - textSize.width()) / 2, CongratulationTop(places, height(), picture.height())),
                     textSize);
    painter.setFont(congratulationFont_);
    painter.setPen(Qt::yellow);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace quorvel
