#pragma once
// The pictures a board paint copies: the two tile bodies, the inked part of every slot's face and
// the reward picture, each made at the pixel ratio of the device the board is painted on, and the
// background's pattern. They are made again only when what they show changes (tile size, face
// font, background, characters, ratio), so a paint copies pixels and scales nothing.
#include "core/board/slot_table.h"
#include "core/content/image_selection.h"
#include "media/board_background.h"
#include "media/tile_faces.h"

#include <QChar>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <array>

namespace quorvel {

class ImageAssets;

class TilePictures {
public:
    // What one slot's face shows; a null character shows no face. A pinyin tile shows `pinyin`
    // instead of the character, in tone colours when `toneColours`.
    struct SlotFace {
        QChar character;
        QColor colour;
        QString pinyin;
        bool toneColours = false;
        bool operator==(const SlotFace&) const = default;
    };
    using SlotFaces = std::array<SlotFace, kSlotCount>;

    // `assets` must outlive the pictures.
    explicit TilePictures(const ImageAssets& assets);

    // Each setter makes only the pictures its input changes, and nothing when it changes nothing.
    void SetRatio(qreal ratio);
    // Bodies and faces are `tile` sized; a face's character is centred in the square of the font's
    // pixel size whose top left corner is `faceOrigin`.
    void SetTile(QSize tile, const QFont& faceFont, QPoint faceOrigin);
    void SetFaces(const SlotFaces& faces);
    // The family pinyin tiles are drawn in (one with every tone-marked letter).
    void SetPinyinFamily(const QString& family);
    const QString& pinyinFamily() const { return pinyinFamily_; }
    // The background number (0..21) also decides the style of the tile bodies.
    void SetBackground(int number, QSize boardSize);
    void SetReward(const QPixmap& picture);

    qreal ratio() const { return ratio_; }
    const QFont& faceFont() const { return faceFont_; }
    QPoint faceOrigin() const { return faceOrigin_; }
    QSize tileSize() const { return tile_; }
    const BoardBackground& background() const { return background_; }
    const QPixmap& body(TileBodyKind kind) const;
    // The slot's face: its inked part and where on the tile that lies.
    const TileFace& face(int slot) const { return slotFaces_[static_cast<std::size_t>(slot)]; }
    const QPixmap& reward() const { return reward_; }
    QSize rewardSize() const { return rewardSize_; }  // in the board's own pixels

    // How many times the faces were made; lets tests see that a paint makes nothing.
    int faceBuilds() const { return faceBuilds_; }

private:
    QSize DevicePixels(QSize size) const;
    void MakeBodies();
    void MakeFaces();
    void MakeReward();

    const ImageAssets& assets_;
    qreal ratio_ = 1;
    QSize tile_;
    QFont faceFont_;
    QPoint faceOrigin_;
    int backgroundNumber_ = -1;
    QSize boardSize_;
    SlotFaces wanted_{};
    QPixmap rewardSource_;

    BoardBackground background_;
    QPixmap normalBody_;
    QPixmap highlightedBody_;
    TileFaces painter_;
    QHash<QPair<char16_t, QRgb>, TileFace> faces_;
    QString pinyinFamily_;
    QHash<QString, TileFace> pinyinFaces_;  // by text, colour and whether toned
    std::array<TileFace, kSlotCount> slotFaces_;
    QPixmap reward_;
    QSize rewardSize_;
    int faceBuilds_ = 0;
};

}  // namespace quorvel
