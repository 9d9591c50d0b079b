#include "glyph_test_font.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray GlyphTestFontData()
{
    // Beside this file when CTest does not pass the source folder on.
    const QString source = TestSourceDir().isEmpty()
                               ? QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../.."))
                               : TestSourceDir();
    QFile file(QDir(source).filePath(QStringLiteral("tests/data/glyph_test.ttf")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
