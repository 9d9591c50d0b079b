#pragma once
// The board as one widget: the background, the tiles in their stacking order (slot 0 at the
// bottom), the peeked tile slid aside, and the rewards and congratulation of a cleared board, all
// painted from the game model. The widget keeps no game state: it hands the pointer, clicks and
// right presses to the model and repaints what the model says changed.
#include "core/board/slot_table.h"
#include "ui/board/tile_pictures.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <array>
#include <optional>

namespace quorvel {

class GameModel;
class ImageAssets;

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    // `model` and `assets` must outlive the widget.
    BoardWidget(GameModel& model, const ImageAssets& assets, QWidget* parent = nullptr);

    // Where the slots lie in the widget (each `tile` sized), the face font, and where a face's
    // character starts within its tile. The window calls it after every layout and deal.
    void SetLayout(const std::array<QRect, kSlotCount>& slotRects, QSize tile, const QFont& faceFont,
                   QPoint faceOrigin);
    // The picture shown once for each board cleared so far.
    void SetRewardPicture(const QPixmap& picture);
    // Pinyin tiles: the family they are drawn in and whether their syllables take tone colours.
    void SetPinyinFaces(const QString& family, bool toneColours);
    // The congratulation is written in bold Tahoma half as high as the logo is wide.
    void SetLogoWidth(int width);

    // A slot's place at home, without the peek's slide.
    QRect slotRect(int slot) const;
    // The tile the player points at: a lifted tile wherever it is drawn, else the highest-numbered
    // slot still on the board whose place holds `point`, as the upper tiles lie over the lower
    // ones; -1 for the bare background.
    int SlotAt(QPoint point) const;

    const TilePictures& pictures() const { return pictures_; }
    const GameModel& model() const { return model_; }
    // What the cover over a paused board says.
    static QString PauseCoverText();
    // The font the faces are drawn in, and where a face's character starts within its tile.
    const QFont& faceFont() const { return pictures_.faceFont(); }
    QPoint faceOrigin() const { return pictures_.faceOrigin(); }

signals:
    // A right press that peeked nothing, or the keyboard's menu key.
    void contextMenuRequested(QPoint globalPos);
    // The pointer came onto the bare background, from a tile or from outside the board.
    void backgroundEntered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // board_widget.cpp: pictures, painting and what to repaint
    void TakeDeal();
    void SlotsChanged(const QVector<int>& changed);
    QPoint PeekOffset() const;
    bool Lifted(int slot) const;  // drawn above its neighbours: a free tile in a pit attended to
    QRect PeekArea() const;  // where the peeked tile is drawn, empty while none is
    void PaintTiles(QPainter& painter, const QRect& part);
    void PaintRewards(QPainter& painter);
    // board_input.cpp: the pointer
    void PointerAt(std::optional<QPoint> point);
    void RecheckPointerLater();
    // board_keys.cpp: the keyboard's focus ring and the pause's cover
    QRect FocusRingArea() const;  // empty while the board has no focus or the ring no tile
    void PaintFocusRing(QPainter& painter);
    void PaintPauseCover(QPainter& painter);
    void PausedChanged();
    // board_shake.cpp: a refused click shakes its tile
    void Shake(int slot);
    void ShakeFrame();
    QPoint ShakeOffset() const;
    QRect ShakeArea() const;  // where the shaking tile may be drawn, empty while none shakes

    GameModel& model_;
    TilePictures pictures_;
    bool toneColours_ = false;
    std::array<QRect, kSlotCount> slotRects_{};
    QFont congratulationFont_;
    QRect peekArea_;  // where the last paint put the peeked tile

    std::optional<QPoint> pointer_;  // the last place the pointer moved to on the board
    int pointerSlot_ = -1;           // the slot the model was told the pointer entered
    int pressedSlot_ = -1;           // a left press waiting for its release
    bool recheckQueued_ = false;
    QTimer peekTimer_;
    bool peekHeld_ = false;  // the right button that started the peek is still down
    int shakeSlot_ = -1;
    QElapsedTimer shakeClock_;
    QTimer shakeTimer_;
};

}  // namespace quorvel
