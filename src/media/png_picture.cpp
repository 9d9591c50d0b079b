/*
 * Both overloads wrap their source in a QIODevice and pass it to ReadPng, which reads it as PNG
 * only. PngPixmap turns the file's image into a pixmap, which is null when reading fails.
 */
#include "media/png_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

namespace quorvel {
namespace {

QImage ReadPng(QIODevice& device)
{
    QImageReader reader(&device, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

QImage PngImage(const uchar* bytes, qsizetype size)
{
    if (!bytes || size <= 0)
        return {};
    // fromRawData does not copy, so the caller's bytes must stay valid until ReadPng returns.
    const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), size);
    QBuffer buffer;
    buffer.setData(view);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return ReadPng(buffer);
}

QImage PngImage(const QString& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return {};
    return ReadPng(input);
}

QPixmap PngPixmap(const QString& file)
{
    return QPixmap::fromImage(PngImage(file));
}

}  // namespace quorvel
