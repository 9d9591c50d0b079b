#include "mahjong/form1.h"

namespace quorvel {

void TForm1::Dice(QObject*) {}

}  // namespace quorvel
