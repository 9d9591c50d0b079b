#pragma once
#include <QString>

class QTextStream;

namespace quorvel {
class TForm1;
// Renders the laid-out main window to a PNG; returns the exit status.
int TakeScreenshot(TForm1& form, const QString& path, QTextStream& err);
}  // namespace quorvel
