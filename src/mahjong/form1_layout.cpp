#include "mahjong/form1.h"

namespace quorvel {

void TForm1::InitFenster(QObject* sender)
{
    Dice(sender);
}

void TForm1::FormPaint() {}

}  // namespace quorvel
