// The settings panel: opening it, the four font boxes, and choosing the level.
#include "mahjong/form1.h"

#include "about/about_box.h"
#include "achieve/protocol_window.h"

#include "mahjong/image_control.h"

namespace quorvel {

void TForm1::Image2Click()
{
    Image2->hide();
    GroupBox1->show();
    GroupBox1->raise();
}

// The four font boxes exclude each other; clicking the checked one keeps it checked.
void TForm1::CheckBoxClick(QCheckBox* sender)
{
    for (int i = 3; i <= 6; ++i) {
        const QSignalBlocker quiet(SettingBoxes[i]);
        SettingBoxes[i]->setChecked(SettingBoxes[i] == sender);
    }
}

void TForm1::GroupBox1MouseDown(QObject* sender)
{
    int level = -1;
    for (int i = 0; i < 6 && level < 0; ++i)
        if ((sender == this && LevelButtons[i]->isChecked()) || sender == LevelButtons[i])
            level = i;
    if (level < 0)
        return;
    CurrentLevel = level;
    LevelButtons[level]->setChecked(true);
    LevelCharOffset = 0;
    for (int i = 0; i < level; ++i)
        LevelCharOffset += data.LevelChars.value(i).size();
    SetLabelText(Label2, LevelLineText());
    if (sender != this)
        Dice(sender);
}

}  // namespace quorvel
