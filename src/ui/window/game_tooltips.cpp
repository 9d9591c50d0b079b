/*
 * Sets the application's tooltip font and shows a pinyin tip beside a board tile. PinyinTips
 * filters the board's events: a tooltip request over a slot shows that slot's pinyin in a
 * frameless tooltip-style label placed by PinyinTipPlace. Moving off the slot, leaving, hiding, a
 * button press or the wheel hides it. The model's signals hide the tip when a board is dealt or
 * the shown slot has no pinyin left. The label starts from QToolTip's font, so InstallGameTooltips
 * belongs before a PinyinTips is made.
 */
#include "ui/window/game_tooltips.h"

#include "core/board/label_contrast.h"
#include "core/game/game_model.h"
#include "core/learn/tone_colours.h"
#include "ui/board/board_widget.h"

#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

namespace quorvel {

QString TooltipFace(const QString& hintFace, const QString& kaitiFace)
{
    // An empty hint face falls back to the kaiti face.
    return hintFace.isEmpty() ? kaitiFace : hintFace;
}

QFont TooltipFont(const QFont& standard, const QString& hintFace, const QString& kaitiFace)
{
    QFont font = standard;
    font.setFamilies({TooltipFace(hintFace, kaitiFace)});
    // The standard font may be given in pixels; its resolved point size is what grows.
    font.setPointSizeF(QFontInfo(standard).pointSizeF() + 3);
    return font;
}

bool InstallGameTooltips(bool chineseUi, const QString& hintFace, const QString& kaitiFace)
{
    // With a Chinese interface the tooltip font is left alone; the result tells whether it was
    // changed.
    if (chineseUi)
        return false;
    QToolTip::setFont(TooltipFont(QToolTip::font(), hintFace, kaitiFace));
    return true;
}

}  // namespace quorvel

namespace quorvel {

namespace {
constexpr int kTipGap = 4;  // between the tile's edge and the tip
}  // namespace

QPoint PinyinTipPlace(const QRect& tile, QSize tip, const QRect& screen)
{
    // Right of the tile first, else left of it. A tile from 100 to 139, a tip 50 wide and a screen
    // from 0 to 179: 144 + 50 = 194 passes 180, so left = 100 - 4 - 50 = 46.
    int left = tile.right() + 1 + kTipGap;
    if (left + tip.width() > screen.right() + 1)
        left = tile.left() - kTipGap - tip.width();
    // Clamped into the screen; the max keeps the range valid when the tip is wider than the
    // screen, pinning it to the left edge.
    left = std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - tip.width()));
    // Centred on the tile's middle, then clamped to the screen the same way.
    int top = tile.center().y() - tip.height() / 2;
    top = std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() + 1 - tip.height()));
    return {left, top};
}

PinyinTips::PinyinTips(BoardWidget& board, const GameModel& model) : QObject(&board), board_(board), model_(model)
{
    // No parent: the label is a top-level tooltip window and the destructor deletes it.
    label_ = new QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
    label_->setObjectName(QStringLiteral("pinyin_tip"));
    label_->setTextFormat(Qt::PlainText);
    label_->setForegroundRole(QPalette::ToolTipText);
    label_->setBackgroundRole(QPalette::ToolTipBase);
    label_->setPalette(QToolTip::palette());
    // The border is the style sheet's, drawn once around the whole tip: the frame style drew
    // stray upright lines inside the tip on X11.
    label_->setFrameStyle(QFrame::NoFrame);
    label_->setStyleSheet(QStringLiteral("QLabel#pinyin_tip { border: 1px solid %1; background-color: %2; }")
                              .arg(QToolTip::palette().color(QPalette::ToolTipText).name(),
                                   QToolTip::palette().color(QPalette::ToolTipBase).name()));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setFont(QToolTip::font());
    board_.installEventFilter(this);
    // On a slot change the tip goes only when the shown slot no longer has pinyin.
    connect(&model_, &GameModel::slotsChanged, this, [this] {
        if (shownSlot_ >= 0 && model_.PinyinTip(shownSlot_).isEmpty())
            Hide();
    });
    connect(&model_, &GameModel::boardDealt, this, &PinyinTips::Hide);
}

PinyinTips::~PinyinTips() { delete label_; }

void PinyinTips::SetTextHeight(int pixelHeight)
{
    // The game's tooltip face (set at start-up), at the level line's height.
    QFont font = QToolTip::font();
    font.setPixelSize(std::max(1, pixelHeight));
    label_->setFont(font);
    // Side margins are a quarter of the height: a 16-pixel text gets 4 pixels each side.
    label_->setContentsMargins(pixelHeight / 4, 0, pixelHeight / 4, 0);
    // A tip on show is set again at the new size and placed anew.
    if (shownSlot_ >= 0)
        Show(shownSlot_);
}

void PinyinTips::Show(int slot)
{
    const QString tip = model_.PinyinTip(slot);
    if (tip.isEmpty()) {
        Hide();
        return;
    }
    shownSlot_ = slot;
    if (toneColours_) {
        // The tip's own ground decides which set of tone colours reads on it.
        const QColor ground = label_->palette().color(QPalette::ToolTipBase);
        // The ground is packed with red in the low byte, as RelativeLuminance takes it; below 0.4
        // counts as dark.
        const std::uint32_t value = std::uint32_t(ground.red()) | (std::uint32_t(ground.green()) << 8) |
                                    (std::uint32_t(ground.blue()) << 16);
        label_->setTextFormat(Qt::RichText);
        label_->setText(ToneColouredHtml(tip, RelativeLuminance(value) < 0.4));
    } else {
        label_->setTextFormat(Qt::PlainText);
        label_->setText(tip);
    }
    label_->adjustSize();
    // The tile goes into global coordinates, since the label is a top-level window.
    const QRect tile(board_.mapToGlobal(board_.slotRect(slot).topLeft()), board_.slotRect(slot).size());
    const QScreen* screen = board_.screen();
    // Without a screen the bounds are a 65536-pixel square from the origin, which leaves the tip
    // almost unclamped.
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), QSize(1 << 16, 1 << 16));
    label_->move(PinyinTipPlace(tile, label_->size(), area));
    label_->show();
    label_->raise();
}

void PinyinTips::SetToneColours(bool on)
{
    toneColours_ = on;
    if (shownSlot_ >= 0)
        Show(shownSlot_);
}

void PinyinTips::Hide()
{
    shownSlot_ = -1;
    label_->hide();
}

bool PinyinTips::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &board_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip: {
        const int slot = board_.SlotAt(static_cast<QHelpEvent*>(event)->pos());
        // Qt's own tooltip is hidden and the event consumed, so only the pinyin tip shows.
        QToolTip::hideText();
        // A slot outside 0 to kSlotCount - 1 hides the tip.
        if (slot >= 0 && slot < kSlotCount)
            Show(slot);
        else
            Hide();
        return true;
    }
    case QEvent::MouseMove:
        // Moving within the shown slot keeps the tip; moving to another slot or off the tiles
        // hides it.
        if (shownSlot_ >= 0 && board_.SlotAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != shownSlot_)
            Hide();
        break;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        Hide();
        break;
    default:
        break;
    }
    // Every event but the tooltip request goes on to the board.
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvel
