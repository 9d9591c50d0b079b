/*
 * TilePictures holds the pixmaps the board paints: the tile bodies, a face for each slot, the
 * background and the reward, all built at the device pixel ratio. Each setter compares its input
 * with the stored state and rebuilds only what depends on it. A new ratio rebuilds the bodies,
 * faces and reward. A new tile size rebuilds the bodies and faces. A background with another tile
 * style rebuilds the bodies. Faces are shared through two caches, and both caches are emptied on
 * every face rebuild.
 */
#include "ui/board/tile_pictures.h"

#include "core/board/background_table.h"
#include "core/content/image_selection.h"
#include "media/board_background.h"
#include "media/image_assets.h"
#include "ui/board/pinyin_face.h"

#include <QImage>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace quorvel {

namespace {

// The face font at the device's pixels: the window sizes faces in pixels of the board.
QFont DeviceFont(const QFont& font, qreal ratio)
{
    QFont scaled = font;
    // A pixel size or a point size is scaled by the ratio, and a font with neither is returned
    // unchanged.
    if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, qRound(font.pixelSize() * ratio)));
    else if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * ratio);
    return scaled;
}

// `picture` stretched to `pixels` once, marked with `ratio` so that it paints at its board size.
QPixmap AtRatio(const QPixmap& picture, QSize pixels, qreal ratio)
{
    if (picture.isNull() || pixels.isEmpty())
        return {};
    // The picture is rescaled only when its size differs, ignoring the aspect ratio so that it
    // fills the target exactly.
    QPixmap scaled = picture.size() == pixels
                         ? picture
                         : picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Marking the ratio makes the painter draw the pixmap at pixels divided by ratio. For example,
    // 60 pixels at a ratio of 1.5 paints 40 wide.
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

}  // namespace

TilePictures::TilePictures(const ImageAssets& assets) : assets_(assets) {}

// The epsilon keeps an exact product such as 40 × 1.5 = 60 from becoming 61 through a
// floating-point error before qCeil rounds it up.
QSize TilePictures::DevicePixels(QSize size) const
{
    // Rounded up: a picture a fraction of a pixel short would leave a seam of background.
    return QSize(qCeil(size.width() * ratio_ - 1e-9), qCeil(size.height() * ratio_ - 1e-9));
}

void TilePictures::SetRatio(qreal ratio)
{
    // A non-positive ratio or an unchanged one is ignored, so repeated paints at one ratio rebuild
    // nothing.
    if (ratio <= 0 || qFuzzyCompare(ratio, ratio_))
        return;
    ratio_ = ratio;
    MakeBodies();
    MakeFaces();
    MakeReward();
}

void TilePictures::SetTile(QSize tile, const QFont& faceFont, QPoint faceOrigin)
{
    if (tile == tile_ && faceFont == faceFont_ && faceOrigin == faceOrigin_)
        return;
    // The bodies depend on the tile size but not on the font or origin, so a change of font or
    // origin redraws only the faces.
    const bool bodiesChange = tile != tile_;
    tile_ = tile;
    faceFont_ = faceFont;
    faceOrigin_ = faceOrigin;
    if (bodiesChange)
        MakeBodies();
    MakeFaces();
}

void TilePictures::SetFaces(const SlotFaces& faces)
{
    // Identical faces skip the rebuild, which would otherwise empty both caches and redraw every
    // face.
    if (faces == wanted_)
        return;
    wanted_ = faces;
    MakeFaces();
}

void TilePictures::SetPinyinFamily(const QString& family)
{
    if (family == pinyinFamily_)
        return;
    pinyinFamily_ = family;
    MakeFaces();
}

void TilePictures::SetBackground(int number, QSize boardSize)
{
    if (number == backgroundNumber_ && boardSize == boardSize_)
        return;
    // The bodies follow the background's tile style, which most new backgrounds share.
    const bool styleChanges = backgroundNumber_ < 0 || TileStyleFor(number) != TileStyleFor(backgroundNumber_);
    backgroundNumber_ = number;
    boardSize_ = boardSize;
    background_.Set(number, boardSize, assets_);
    if (styleChanges)
        MakeBodies();
}

void TilePictures::SetReward(const QPixmap& picture)
{
    rewardSource_ = picture;
    MakeReward();
}

const QPixmap& TilePictures::body(TileBodyKind kind) const
{
    return kind == TileBodyKind::Highlighted ? highlightedBody_ : normalBody_;
}

void TilePictures::MakeBodies()
{
    // Without a tile size or a background there is nothing to load, and the earlier bodies stay.
    if (tile_.isEmpty() || backgroundNumber_ < 0)
        return;
    // A body missing from the image block keeps the picture shown before.
    const QSize pixels = DevicePixels(tile_);
    const QPixmap normal = AtRatio(LoadTileBody(assets_, TileBodyKind::Normal, backgroundNumber_), pixels, ratio_);
    const QPixmap highlighted =
        AtRatio(LoadTileBody(assets_, TileBodyKind::Highlighted, backgroundNumber_), pixels, ratio_);
    if (!normal.isNull())
        normalBody_ = normal;
    if (!highlighted.isNull())
        highlightedBody_ = highlighted;
}

void TilePictures::MakeFaces()
{
    // The cached pictures were drawn at the old size, font, origin and ratio, so they are thrown
    // away before drawing again.
    faces_.clear();
    pinyinFaces_.clear();
    slotFaces_.fill(TileFace());
    if (tile_.isEmpty())
        return;
    ++faceBuilds_;
    const QSize pixels = DevicePixels(tile_);
    // The origin is rounded into device pixels. For example, (5, 7) at a ratio of 1.5 gives (8,
    // 11).
    const QPoint origin(qRound(faceOrigin_.x() * ratio_), qRound(faceOrigin_.y() * ratio_));
    painter_.Reset(DeviceFont(faceFont_, ratio_), pixels, origin);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotFace& wanted = wanted_[static_cast<std::size_t>(slot)];
        if (wanted.character.isNull())
            continue;
        if (!wanted.pinyin.isEmpty()) {
            // The key joins the syllables, the colour in hex and the tone flag, so one syllable in
            // two colour groups is drawn twice.
            const QString key = wanted.pinyin + u'\t' + QString::number(wanted.colour.rgba(), 16) +
                                (wanted.toneColours ? u'+' : u'-');
            auto found = pinyinFaces_.find(key);
            if (found == pinyinFaces_.end()) {
                const QImage face =
                    DrawPinyinFace(wanted.pinyin, pinyinFamily_, pixels, wanted.colour, wanted.toneColours);
                found = pinyinFaces_.insert(key, InkOnly(face, ratio_));
            }
            slotFaces_[static_cast<std::size_t>(slot)] = *found;
            continue;
        }
        // Plain faces are keyed by the UTF-16 unit and the colour, so slots sharing both share one
        // picture.
        const QPair<char16_t, QRgb> key(wanted.character.unicode(), wanted.colour.rgba());
        auto found = faces_.find(key);
        if (found == faces_.end()) {
            // Drawn whole, kept cut down: only one whole face is held at a time.
            found = faces_.insert(key, InkOnly(painter_.Face(wanted.character, wanted.colour).toImage(), ratio_));
        }
        slotFaces_[static_cast<std::size_t>(slot)] = *found;
    }
}

void TilePictures::MakeReward()
{
    if (rewardSource_.isNull()) {
        reward_ = QPixmap();
        rewardSize_ = QSize();
        return;
    }
    // The reward keeps its device-independent size and is redrawn at the board's ratio. For
    // example, a 300×300 source at a ratio of 2 becomes 600×600 pixels that paint 300 wide.
    rewardSize_ = rewardSource_.deviceIndependentSize().toSize();
    reward_ = AtRatio(rewardSource_, DevicePixels(rewardSize_), ratio_);
}

}  // namespace quorvel
