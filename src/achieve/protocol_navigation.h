#pragma once
// Opening the protocol window, switching its views, going home and rebuilding it: the handlers
// of the main window's " Record " button (Image4), grid button (Image20) and, while the protocol
// window is open, the "Go Home" button (Image5).
#include "achieve/protocol_host.h"

#include <QColor>

class QLabel;
class QWidget;

namespace quorvel {

class TForm1;

// " Record ": when no protocol window exists, saves the main window's place and opens one in the
// chart view; otherwise switches the open one back to its chart view. Hides the main window.
void OpenProtocolWindow(TForm1& form, const ProtocolHost& host);

// The grid view: the borrowed buttons and the character panel move onto it, and the pointer to
// where the grid button lies.
void ShowProtocolGridView(TForm1& form);

// The click on Image5 while the protocol window exists: hands everything back, destroys the
// protocol window and shows the main window at its saved place. Returns false, doing nothing,
// when no protocol window exists (the click is then a withdraw).
bool GoHomeFromProtocol(TForm1& form);

// After a change of screen orientation: builds the open protocol window anew in the view it
// showed and centres it on the screen. Does nothing without a protocol window.
void RebuildProtocolWindow(TForm1& form);

// How the borrowed controls go back: the title bar's close puts Image5 at Image6's height, Go
// Home at LayerStepY + 5.
enum class HandBackRoute { TitleBarClose, GoHome };
void HandBackBorrowedControls(TForm1& form, HandBackRoute route, int layerStepY, const QColor& label4Colour);

// Moves a control to another parent, keeping its place and whether it is shown, on top of its
// new siblings.
void MoveControl(QWidget* control, QWidget* parent);

// The character panel's font colour.
void SetLabelColour(QLabel* label, const QColor& colour);
QColor LabelColour(const QLabel* label);

}  // namespace quorvel
