/*
 * Pictures are read from the image block by number. Decode finds a picture's span with
 * PictureLocation, reads it as PNG and logs any failure. Picture() keeps each decoded image in
 * images_, while PicturePixmap only reuses an image that is already kept. The toolbar starts from
 * the program's own large set, and LoadToolbarIcons swaps in smaller pictures from the block while
 * keeping any slot whose picture fails.
 */
#include "media/image_assets.h"

#include "media/png_picture.h"

#include <QDebug>
#include <QString>

namespace quorvel {

namespace {

bool IsPictureNumber(int number)
{
    // Numbers index images_ at number - 1, so picture 1 uses slot 0 and picture 17 uses slot 16,
    // the last one.
    return number >= 1 && number <= 17;
}

QImage Decode(const QByteArray& block, int number)
{
    const auto span = PictureLocation(number, block.size());
    if (!span) {
        qWarning() << "picture" << number << "lies outside the image block of" << block.size() << "bytes";
        return {};
    }
    const auto* bytes = reinterpret_cast<const uchar*>(block.constData() + span->offset);
    const QImage image = PngImage(bytes, qsizetype(span->size));
    if (image.isNull())
        qWarning() << "picture" << number << "of the image block is not a readable PNG";
    return image;
}

void Replace(QPixmap& target, const QPixmap& picture)
{
    if (!picture.isNull())
        target = picture;
}

QPixmap DesignPicture(const char* resource)
{
    const QPixmap picture = PngPixmap(QString::fromLatin1(resource));
    if (picture.isNull())
        qWarning() << "the program's picture" << resource << "is missing";
    return picture;
}

}  // namespace

ImageAssets::ImageAssets(QByteArray imageBlock) : block_(std::move(imageBlock)) {}

QImage ImageAssets::Picture(int number) const
{
    if (!IsPictureNumber(number))
        return {};
    // A null result is kept as well, so a broken picture is decoded and warned about only once
    // through Picture().
    auto& cached = images_[static_cast<std::size_t>(number - 1)];
    if (!cached)
        cached = Decode(block_, number);
    return *cached;
}

QPixmap ImageAssets::PicturePixmap(int number) const
{
    if (!IsPictureNumber(number))
        return {};
    // Nothing is stored here, so a picture that Picture() has not kept is decoded again on every
    // call.
    const auto& kept = images_[static_cast<std::size_t>(number - 1)];
    if (kept)
        return QPixmap::fromImage(*kept);  // shares the image's pixels where the format allows
    // Turned into the pixmap in place: a picture with an alpha channel is premultiplied in its own
    // buffer instead of into a copy.
    return QPixmap::fromImage(Decode(block_, number));
}

ToolbarPictures DesignToolbarPictures()
{
    ToolbarPictures pictures;
    pictures.settings = DesignPicture(":/images/settings48.png");
    pictures.withdraw = DesignPicture(":/images/withdraw48.png");
    pictures.redo = DesignPicture(":/images/redo48.png");
    pictures.gridView = DesignPicture(":/images/gridview48.png");
    pictures.reward = DesignPicture(":/images/reward.png");
    // newGame shares the settings picture, and LoadToolbarIcons copies it over again after
    // replacing settings so that both stay the same.
    pictures.newGame = pictures.settings;
    pictures.height = IconHeightFor(ToolbarIconSet::Large);
    return pictures;
}

void LoadToolbarIcons(ToolbarPictures& pictures, std::int32_t workHeight, const ImageAssets& assets)
{
    const ToolbarIconSet set = IconSetFor(workHeight);
    if (set == ToolbarIconSet::Large)
        return;
    const IconSetPictures numbers = PicturesOf(set);
    pictures.height = IconHeightFor(set);
    Replace(pictures.settings, assets.PicturePixmap(numbers.settings));
    Replace(pictures.withdraw, assets.PicturePixmap(numbers.withdraw));
    Replace(pictures.redo, assets.PicturePixmap(numbers.redo));
    Replace(pictures.gridView, assets.PicturePixmap(numbers.gridView));
    // A reward number of 0 means the set has no reward picture, so the current one stays.
    if (numbers.reward != 0)
        Replace(pictures.reward, assets.PicturePixmap(numbers.reward));
    pictures.newGame = pictures.settings;
}

QPixmap LoadTileBody(const ImageAssets& assets, TileBodyKind kind, int backgroundNumber)
{
    return assets.PicturePixmap(TileBodyPicture(TileStyleFor(backgroundNumber), kind));
}

}  // namespace quorvel
