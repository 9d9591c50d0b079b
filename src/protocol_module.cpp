// Entry of the protocol window's module, which the program opens at the player's first look at the
// record. Everything else in the module is its own and hidden; these two names are all it offers.
#include "ui/protocol/protocol_window.h"

extern "C" {

Q_DECL_EXPORT const char* quorvel_protocol_module_build() { return quorvel::kProtocolModuleBuild; }

Q_DECL_EXPORT quorvel::ProtocolWindowMaker quorvel_protocol_window_maker() { return &quorvel::MakeProtocolWindow; }
}
