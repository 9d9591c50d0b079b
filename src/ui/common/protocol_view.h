#pragma once
// What the main window knows of the protocol window. The window itself lives in a module of its own
// that the program opens when the player first asks for the record, so that the chart library and
// the OpenGL libraries under it are not loaded, nor kept in memory, by every start of a game.
#include "ui/common/protocol_setup.h"

#include <QWidget>

namespace quorvel {

struct CharacterLists;
class LearningRecord;

class ProtocolView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The screen turned and the main window was laid out anew: both views are built again for its
    // new places, the view that showed shows again, and the window stands in the screen's middle.
    virtual void Rebuild(const ProtocolPlaces& places) = 0;
    // The player's settings as they are now decide what a click on a character says and shows.
    virtual void ShowLearning(const Settings& settings, bool toneColours) = 0;

signals:
    // Go Home or the title bar's close: the window has hidden itself, the main window comes back.
    void homeRequested();
    // F1.
    void aboutRequested();
    // Any other key, or the pointer over the window: the About box gets out of the way.
    void aboutHideRequested();
    // The logo opens the help page, as it does on the board.
    void logoClicked();
};

// Builds the window over `setup.places.mainWindow` in its chart view; show() shows it. `record` and
// `lists` must outlive it. A plain function, so that the module can hand it over as it is.
using ProtocolWindowMaker = ProtocolView* (*)(const LearningRecord& record, const CharacterLists& lists,
                                              const ProtocolSetup& setup);

// The program and its module must come from one build: the classes they share have no stable
// layout. The module says which build it is, and the program opens only its own.
inline constexpr char kProtocolModuleBuild[] = "quorvel " QUORVEL_VERSION " Qt " QT_VERSION_STR;

}  // namespace quorvel
