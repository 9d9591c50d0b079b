#pragma once
// A synthetic image block: every picture a small PNG whose size tells which picture it is
// (picture n is n x n pixels), each at its place in a block of the real length.
#include "core/content/container_layout.h"
#include "core/content/image_selection.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

namespace quorvel::testing {

inline QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QImage NumberedPicture(int number)
{
    QImage image(number, number, QImage::Format_RGB32);
    image.fill(QColor(number * 10, 255 - number * 10, 128));
    return image;
}

// Writes `image` as picture `number` of `block`; the PNG must fit the picture's size.
inline void PutPicture(QByteArray& block, int number, const QImage& image)
{
    const auto span = PictureLocation(number, block.size());
    ASSERT_TRUE(span) << number;
    const QByteArray png = PngBytes(image);
    ASSERT_LE(png.size(), span->size) << "picture " << number << " too large for its place";
    block.replace(span->offset, png.size(), png);
}

inline QByteArray SyntheticImageBlock(std::int64_t extraBytes = 0)
{
    QByteArray block(static_cast<qsizetype>(container::kImageBlockSize + extraBytes), '\0');
    for (int number = 1; number <= 17; ++number)
        PutPicture(block, number, NumberedPicture(number));
    return block;
}

}  // namespace quorvel::testing
