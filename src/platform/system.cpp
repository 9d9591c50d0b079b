/*
 * Backs the System facilities with Qt. Screen answers come from the primary screen, or a fixed
 * 1920 by 1080 when Qt reports none, and a screen override replaces all three screen answers at
 * once. Sys() hands out the instance installed with SetSystem, or a default built on first use.
 */
#include "platform/system.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>

namespace quorvel::platform {

QSize System::ScreenSize() const
{
    if (screenOverride_)
        return *screenOverride_;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

QRect System::WorkArea() const
{
    // With an override the work area is the whole overridden size at the origin, matching the zero
    // taskbar height below.
    if (screenOverride_)
        return QRect(QPoint(0, 0), *screenOverride_);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

std::int32_t System::TaskbarHeight() const
{
    if (screenOverride_)
        return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // For a 1080-high screen whose available area is 1040 high, this gives 40.
    const QRect all = screen->geometry();
    const QRect work = screen->availableGeometry();
    // A panel at the top or bottom takes height; one at a side takes nothing off the height.
    return std::max(0, all.height() - work.height());
}

bool System::ChineseLocale() const
{
    const QLocale locale = QLocale::system();
    // Both must match: Chinese of Taiwan or Singapore reads as false.
    return locale.language() == QLocale::Chinese && locale.territory() == QLocale::China;
}

MessageResult System::ShowMessage(const QString& caption, const QString& text, MessageIcon icon,
                                  MessageButtons buttons, QWidget* parent)
{
    // Nobody can answer a box on the offscreen platform (screenshots, headless runs): say it on
    // standard error and take the answer that changes nothing.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        fprintf(stderr, "%s: %s\n", qPrintable(caption.trimmed()), qPrintable(text.trimmed()));
        // With OkCancel that answer is Cancel, otherwise Ok.
        return buttons == MessageButtons::OkCancel ? MessageResult::Cancel : MessageResult::Ok;
    }
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (buttons == MessageButtons::OkCancel)
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    else
        box.setStandardButtons(QMessageBox::Ok);
    // Any result other than Cancel counts as Ok.
    return box.exec() == QMessageBox::Cancel ? MessageResult::Cancel : MessageResult::Ok;
}

bool System::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void System::Beep() { QApplication::beep(); }

QPoint System::CursorPos() const { return QCursor::pos(); }

void System::SetCursorPos(const QPoint& global) { QCursor::setPos(global); }

std::uint64_t System::TickCount() const
{
    // Started on the first call, so ticks count from then; a local static is initialised once even
    // across threads.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return std::uint64_t(timer.elapsed());
}

namespace {
System& DefaultSystem()
{
    static System system;
    return system;
}
System* current = nullptr;
}  // namespace

System& Sys() { return current ? *current : DefaultSystem(); }

// Returning the previous one lets a test put it back; passing null returns Sys() to the default.
System* SetSystem(System* system)
{
    System* previous = current;
    current = system;
    return previous;
}

bool FamiliesCoverChinese(const QStringList& families)
{
    // One family that covers Simplified Chinese is enough; an empty list gives false.
    for (const QString& family : families)
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            return true;
    return false;
}

}  // namespace quorvel::platform
