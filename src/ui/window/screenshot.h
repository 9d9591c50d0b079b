#pragma once
#include <QString>

class QTextStream;

namespace quorvel {
class MainWindow;
// Renders the laid-out main window to a PNG; returns the exit status.
int TakeScreenshot(MainWindow& window, const QString& path, QTextStream& err);
}  // namespace quorvel
