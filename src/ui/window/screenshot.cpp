/*
 * Shows the window, runs pending events once so it is laid out and painted, grabs its pixels and
 * writes a PNG; a failed save prints a message and returns 1.
 */
#include "ui/window/screenshot.h"

#include "ui/window/main_window.h"

#include <QApplication>
#include <QPixmap>
#include <QTextStream>

namespace quorvel {

int TakeScreenshot(MainWindow& window, const QString& path, QTextStream& err)
{
    window.show();
    QApplication::processEvents();
    const QPixmap picture = window.grab();
    if (!picture.save(path, "PNG")) {
        err << "Cannot write the screenshot \"" << path << "\"." << Qt::endl;
        return 1;
    }
    return 0;
}

}  // namespace quorvel
