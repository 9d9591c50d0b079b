/*
 * Shows the form, processes pending events so that it is laid out, grabs it and saves it as a PNG,
 * returning 1 when writing fails, else 0.
 */
#include "mahjong/screenshot.h"

#include "mahjong/form1.h"

#include <QApplication>
#include <QPixmap>
#include <QTextStream>

namespace quorvel {

int TakeScreenshot(TForm1& form, const QString& path, QTextStream& err)
{
    form.show();
    QApplication::processEvents();
    const QPixmap picture = form.grab();
    if (!picture.save(path, "PNG")) {
        err << "Cannot write the screenshot \"" << path << "\"." << Qt::endl;
        return 1;
    }
    return 0;
}

}  // namespace quorvel
