// The main window's side of the protocol window: opening it, its grid view, and going home.
#include "mahjong/form1.h"

#include "about/about_box.h"
#include "achieve/protocol_grid.h"
#include "achieve/protocol_navigation.h"
#include "achieve/protocol_window.h"
#include "mahjong/image_control.h"
#include "platform/game_voice.h"

namespace quorvel {

// Bundles callbacks so the protocol code can speak, show hints and read form values through the
// host alone. Every lambda captures this, so the host must not be used after the form is gone.
ProtocolHost TForm1::MakeProtocolHost()
{
    ProtocolHost host;
    host.speak = [this](const QString& syllables) {
        if (!voice)
            return;
        // Syllables are spoken by putting them in PendingSpeech and passing slot -1 instead of a
        // tile slot.
        voice->speech().PendingSpeech = syllables;
        voice->speech().SpeakSlot(-1);
    };
    host.dispHint = [this] { DispHint(); };
    host.showAboutBox = [this] { ShowAboutBox(); };
    host.hideAboutBox = [this] {
        if (AboutBox && AboutBox->isVisible())
            AboutBox->hide();
    };
    host.image8MouseEnter = [this] { Image8MouseEnter(); };
    host.label4Colour = [this] { return Label4Colour; };
    host.layerStepY = [this] { return LayerStepY; };
    host.kaitiFace = [this] { return fonts.faces.KaitiFace; };
    return host;
}

void TForm1::Image4Click() { OpenProtocolWindow(*this, MakeProtocolHost()); }

void TForm1::Image20Click() { ShowProtocolGridView(*this); }

void TForm1::GoHome() { GoHomeFromProtocol(*this); }

int TForm1::HintAreaTop() const
{
    // While Form2 and its grid exist, the hint area starts at the grid's height. Otherwise it
    // starts below tile 80's body, the same bottom RemovePair uses.
    if (Form2 && Form2->StringGrid1)
        return Form2->StringGrid1->height();
    return TileBody[80]->y() + TileBody[80]->height();
}

int TForm1::HintAreaBottom() const
{
    // Likewise, the hint area ends at the height of Form2's Panel2 when there is one, otherwise at
    // Panel1's height.
    if (Form2 && Form2->Panel2)
        return Form2->Panel2->height();
    return Panel1->height();
}

}  // namespace quorvel
