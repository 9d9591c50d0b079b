// The floor the game's start and idle figures are read against: a plain Qt window of the game's
// size at 1920x1080 holding 288 small pictures and a clock label that ticks every second, with
// nothing else. first_paint and idle_wakeups.sh measure it as they measure the game; what the
// game takes beyond it is the game's own. Arguments after the size are ignored, so the scripts'
// game options do no harm.
//   bare_window [--size WIDTHxHEIGHT] [ignored ...]
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QSize size(1351, 968);  // the main window's size on a 1920x1080 screen
    const QStringList arguments = application.arguments();
    const qsizetype sizeAt = arguments.indexOf(QStringLiteral("--size"));
    if (sizeAt >= 0 && sizeAt + 1 < arguments.size()) {
        const QStringList parts = arguments[sizeAt + 1].split(QLatin1Char('x'));
        if (parts.size() == 2)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }

    QWidget window;
    window.setFixedSize(size);
    window.setStyleSheet(QStringLiteral("background: #204020"));

    // A tile's picture: a light body with a dark character-sized mark, like a face on a body.
    QPixmap picture(48, 60);
    picture.fill(QColor(240, 232, 210));
    {
        QPainter painter(&picture);
        painter.fillRect(10, 12, 28, 34, QColor(40, 40, 40));
    }
    // 144 tiles as the overlapping pictures of a body and a face each: 288 labels.
    for (int tile = 0; tile < 144; ++tile) {
        const int column = tile % 18, row = tile / 18;
        for (int layer = 0; layer < 2; ++layer) {
            auto* label = new QLabel(&window);
            label->setPixmap(picture);
            label->setGeometry(60 + column * 64 + layer * 4, 80 + row * 100 - layer * 4, 48, 60);
        }
    }

    auto* clock = new QLabel(QStringLiteral("00:00:00"), &window);
    clock->setGeometry(20, 20, 160, 32);
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, clock, [&] {
        const qint64 seconds = elapsed.elapsed() / 1000;
        clock->setText(QStringLiteral("%1:%2:%3")
                           .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                           .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(seconds % 60, 2, 10, QLatin1Char('0')));
    });
    tick.start(1000);

    window.show();
    return application.exec();
}
