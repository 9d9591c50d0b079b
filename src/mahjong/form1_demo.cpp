// The demonstration on the main window: F5 and the board menu's "Demo" start it.
#include "mahjong/form1.h"

#include "achieve/protocol_window.h"
#include "mahjong/demo_player.h"

namespace quorvel {

bool TForm1::StartDemo()
{
    // The character panel belongs to the protocol window while that is open.
    if (Form2)
        return false;
    if (!Demo)
        Demo = new DemoPlayer(*this);
    return Demo->Start() == DemoPlanStatus::Ready;
}

void TForm1::StopDemo()
{
    if (Demo)
        Demo->Stop();
}

bool TForm1::DemoRunning() const { return Demo && Demo->IsRunning(); }

bool TForm1::DemoPlayedThisDeal() const { return Demo && Demo->PlayedThisDeal(); }

}  // namespace quorvel
