#include "media/png_picture.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

bool ImagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The game's pictures are read without asking the image plugins (JPEG, GIF, SVG...) to look at
// them: the plugins stay unloaded. Runs first, before anything of this process reads or writes a
// picture in Qt's usual way.
TEST(PngPicture, ReadsTheGamesPicturesWithoutLoadingAnImagePlugin)
{
    ASSERT_FALSE(ImagePluginLoaded()) << "a plugin was loaded before the test";
    const QString resource = QStringLiteral(":/icons/quorvel.png");
    const QPixmap icon = PngPixmap(resource);
    EXPECT_GT(icon.width(), 16);
    QFile file(resource);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    const QImage read = PngImage(reinterpret_cast<const uchar*>(png.constData()), png.size());
    EXPECT_EQ(read.size(), icon.size());
    EXPECT_EQ(read, PngImage(resource));
    EXPECT_FALSE(ImagePluginLoaded());
}

TEST(PngPicture, WhatIsNoPngReadsAsNull)
{
    QImage square(4, 4, QImage::Format_RGB32);
    square.fill(Qt::red);
    const QByteArray bmp = Encoded(square, "BMP");
    const QByteArray png = Encoded(square, "PNG");
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"a BMP picture", bmp}, {"a PNG cut short", png.left(png.size() / 2)}, {"nothing", {}}};
    for (const Case& c : cases)
        EXPECT_TRUE(PngImage(reinterpret_cast<const uchar*>(c.bytes.constData()), c.bytes.size()).isNull()) << c.name;
    EXPECT_TRUE(PngImage(QStringLiteral(":/no/such/picture.png")).isNull());
}

}  // namespace
}  // namespace quorvel
