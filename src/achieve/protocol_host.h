#pragma once
// What the protocol window asks of the main window beyond its controls and its record: speech,
// the character panel's layout, the About box and the board geometry.
#include "mahjong/model/day_stats.h"

#include <QColor>
#include <QString>
#include <functional>

namespace quorvel {

struct ProtocolHost {
    // Speaks a pronunciation syllable by syllable and returns when it has been heard
    // (PendingSpeech := syllables, then SpeakSlot with a negative slot).
    std::function<void(const QString& syllables)> speak;
    // Fits and places Label4 after its text has been set.
    std::function<void()> dispHint;
    // F1: creates the About box on the first request, otherwise shows it.
    std::function<void()> showAboutBox;
    // Hides the About box when it exists and is visible.
    std::function<void()> hideAboutBox;
    // Closes the settings panel and the About box (called when going home).
    std::function<void()> image8MouseEnter;
    // The colour the deal chose for Label4's text (its Tag); unset: the colour it had when the
    // protocol window opened.
    std::function<QColor()> label4Colour;
    // The layout's vertical layer step and the Kaiti face of the fonts.
    std::function<int()> layerStepY;
    std::function<QString()> kaitiFace;
    // The current local date and time (the chart's last 30 days end now).
    LocalClock now = SystemLocalNow;

    int LayerStepY() const { return layerStepY ? layerStepY() : 0; }
    QString KaitiFace() const { return kaitiFace ? kaitiFace() : QStringLiteral("KaiTi"); }
};

}  // namespace quorvel
