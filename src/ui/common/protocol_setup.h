#pragma once
// What the protocol window is given besides the record and the character lists: how to speak,
// what the player chose to see, its fonts and pictures, and where the main window lies.
#include "core/game/settings.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

namespace quorvel {

struct WindowLayout;

// Says a character's pinyin syllable by syllable. It only asks: the grid goes on at once.
using Speaker = std::function<void(const QString& syllables)>;

// The pictures of the window's own navigation buttons, the same the main window's toolbar shows.
struct ProtocolPictures {
    QPixmap logo;
    QPixmap goHome;    // the withdraw picture: here it takes the player home
    QPixmap record;    // the " Record " button: back to the chart
    QPixmap gridView;  // the switch to the grid of collected characters
};

struct ProtocolFaces {
    QString kaiti = QStringLiteral("KaiTi");  // the grid's characters and the chart's titles
    QString hint;                              // Chinese texts in the character panel; empty: kaiti
    bool chineseUi = false;                    // a Chinese system shows Chinese texts in any face
};

// Where the main window lies and where its toolbar sits, so that this window opens exactly over it
// with its buttons where the player is used to them. The toolbar places are in the coordinates of
// the main window's board panel, which starts one pixel above and left of the client area.
struct ProtocolPlaces {
    QRect mainWindow;  // the main window's client area on the screen
    QRect logo;
    QRect settings;    // the settings button: the grid-view button is as wide, and the grid view's
                       // buttons stand at its height
    QRect withdraw;    // Go Home stands here
    QRect record;
    int layerStepY = 0;

    // From the main window's last layout and its client area on the screen.
    static ProtocolPlaces FromLayout(const WindowLayout& layout, const QRect& mainWindow);
};

// Whole days until a character is due for review: 0 due now, -1 not on the schedule.
using DueDays = std::function<std::int32_t(QChar)>;

struct ProtocolSetup {
    Speaker speak;
    DueDays dueDays;          // empty: the grid marks nothing
    bool toneColours = false;  // the panel's pinyin in tone colours
    Settings settings;  // "Pinyin", "Meaning" and "Voice" decide what a click on a character does
    ProtocolFaces faces;
    ProtocolPictures pictures;
    ProtocolPlaces places;
};

}  // namespace quorvel
