// The play: the pointer over tile faces, selecting and matching tiles, and the right-click peek.
#include "mahjong/form1.h"

#include "about/about_box.h"
#include "achieve/protocol_window.h"

#include "comm/model/voice_index.h"
#include "mahjong/image_control.h"
#include "platform/game_voice.h"
#include "platform/system.h"

#include <QFontMetrics>

namespace quorvel {

namespace {
// The slot under each upper-layer slot 87..142, as the freedom rule sees it.
int SlotBeneath(int i)
{
    // For example, 90 gives 16, 125 gives 96 and 141 gives 132; any slot outside 87..142 gives -1.
    if (i >= 87 && i <= 92) return i - 74;
    if (i >= 93 && i <= 98) return i - 71;
    if (i >= 99 && i <= 104) return i - 65;
    if (i >= 105 && i <= 110) return i - 59;
    if (i >= 111 && i <= 116) return i - 52;
    if (i >= 117 && i <= 122) return i - 49;
    if (i >= 123 && i <= 126) return i - 29;
    if (i >= 127 && i <= 130) return i - 27;
    if (i >= 131 && i <= 134) return i - 25;
    if (i >= 135 && i <= 138) return i - 23;
    if (i == 139 || i == 140) return i - 11;
    if (i == 141 || i == 142) return i - 9;
    return -1;
}
}  // namespace

// "HSK1  178:23": the level, its characters, and how many of them are collected.
QString TForm1::LevelLineText() const
{
    // CurrentLevel counts from 0, hence the +1. value() yields an empty string for a missing
    // level, so both counts read 0.
    return QStringLiteral("HSK%1  %2:%3")
        .arg(CurrentLevel + 1)
        .arg(data.LevelChars.value(CurrentLevel).size())
        .arg(record_.LearnedChars.value(CurrentLevel).size());
}

QString TForm1::RoundsText() const
{
    // The second number is the tiles still on the board: two history entries per removed pair, so
    // 10 pairs removed shows 124.
    return QStringLiteral("%1   %2").arg(record_.Rounds).arg(144 - MoveHistory.size());
}

void TForm1::SetLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    // adjustSize keeps the label exactly as wide as its new text.
    label->adjustSize();
}

void TForm1::SpeakSlot(int slot)
{
    // Without a voice object, speaking is skipped.
    if (!voice)
        return;
    voice->speech().SpeakSlot(slot);
}

void TForm1::ImgZMouseEnter(int i)
{
    // The pinyin tooltip shows only while box 0 is checked; otherwise it is cleared.
    const bool pinyin = SettingBoxes[0]->isChecked();
    auto showHint = [&] { ImgZ[i]->setToolTip(pinyin ? ImgZ[i]->property("hint").toString() : QString()); };
    // The selected tile keeps its highlighted look, and only its tooltip is refreshed.
    if (i == SelectedSlot) {
        showHint();
        return;
    }
    if (IsSlotFree(board, i)) {
        // Tag 1 marks a body highlighted by the pointer, so ImgZMouseLeave and EndIdleHint know to
        // restore it. The pointing-hand cursor is the mark ImgZClick checks before it accepts a
        // click.
        TileBody[i]->Tag = 1;
        LoadTileBody(TileBody[i], TileBodyKind::Highlighted);
        ImgZ[i]->setCursor(Qt::PointingHandCursor);
        showHint();
    }
}

void TForm1::ImgZMouseLeave(int i)
{
    // The selected tile stays highlighted when the pointer leaves it.
    if (i == SelectedSlot)
        return;
    if (TileBody[i]->Tag > 0) {
        TileBody[i]->Tag = 0;
        LoadTileBody(TileBody[i], TileBodyKind::Normal);
    }
}

// A click, or a move of the demonstration: the idle blink ends, its pair looks normal again and the
// idle count starts over.
void TForm1::EndIdleHint()
{
    Timer3->stop();
    // A non-zero sum means a blink pair is set. Every body tagged 1 is then restored, which also
    // clears pointer highlights.
    if (board.PairSlotA + board.PairSlotB > 0) {
        for (ImageControl* body : TileBody)
            if (body->Tag == 1) {
                LoadTileBody(body, TileBodyKind::Normal);
                body->Tag = 0;
            }
    }
    board.PairSlotA = board.PairSlotB = 0;
    idleHint.TileClicked();
    IdleSeconds = 0;
}

void TForm1::ImgZClick(int i)
{
    EndIdleHint();
    // The free mark says the pointer found the tile free; a withdraw may have covered or flanked
    // it again since, so freedom is asked afresh.
    if (i < 0 || i > 143 || ImgZ[i]->cursor().shape() != Qt::PointingHandCursor || !IsSlotFree(board, i))
        return;
    // A pending utterance is flagged to abort while this click is handled; the flag is reset at
    // the end.
    if (voice && !voice->speech().PendingSpeech.isEmpty())
        voice->speech().SpeechAbort = 1;

    bool showSelection = true;
    // First selection. The first selection of a deal also starts the game clock and counts a
    // round; Timer1Tag keeps later selections from doing it again.
    if (SelectedSlot == -1) {
        SelectedSlot = i;
        if (!Timer1->isActive())
            Timer1->start();
        if (Timer1Tag == 0) {
            GameStartTime = clock();
            ++record_.Rounds;
            Timer1Tag = 1;
            SetLabelText(Label3, RoundsText());
        }
    } else {
        LoadTileBody(TileBody[SelectedSlot], TileBodyKind::Normal);
        // Second click: another tile with a different character takes over the selection, and a
        // tile with the same character removes the pair. Clicking the selected tile again only
        // re-highlights it.
        if (i != SelectedSlot && board.SlotChar[i] != board.SlotChar[SelectedSlot]) {
            SelectedSlot = i;
        } else if (i != SelectedSlot) {
            RemovePair(SelectedSlot, i, true);
            showSelection = false;
        }
    }
    // Panel text comes from the body's hint when box 1 is checked, otherwise from the face's hint
    // when box 0 is checked; the tile is spoken only when box 2 is checked.
    if (showSelection) {
        LoadTileBody(TileBody[i], TileBodyKind::Highlighted);
        Label4->clear();
        if (SettingBoxes[2]->isChecked())
            SpeakSlot(i);
        if (SettingBoxes[1]->isChecked())
            Label4->setText(TileBody[i]->property("hint").toString());
        if (SettingBoxes[0]->isChecked()) {
            if (!SettingBoxes[1]->isChecked())
                Label4->setText(ImgZ[i]->property("hint").toString());
            ImgZ[i]->setToolTip(ImgZ[i]->property("hint").toString());
        } else {
            ImgZ[i]->setToolTip(QString());
        }
        DispHint();
    }
    Image8MouseEnter();
    if (voice)
        voice->speech().SpeechAbort = 0;
}

// Removes the selected tile `a` and its match `b`. `collect`: the player's own move, which
// collects the character; the demonstration's moves do not.
void TForm1::RemovePair(int a, int b, bool collect)
{
    // Both tiles are marked gone before FindFreePair looks at the board below.
    for (int slot : {b, a}) {
        ImgZ[slot]->hide();
        TileBody[slot]->hide();
        board.Gone[slot] = true;
    }
    // History stores a then b, which Image5Click reads back in that order. A new move empties the
    // redo list.
    MoveHistory.append(a);
    MoveHistory.append(b);
    RedoList.clear();
    if (collect) {
        QString& learned = record_.LearnedChars[CurrentLevel];
        // Each character is collected at most once per level.
        if (!learned.contains(board.SlotChar[b]))
            learned.append(board.SlotChar[b]);
        UpdateDayStats();
    }
    SelectedSlot = -1;
    SetLabelText(Label2, LevelLineText());
    SetLabelText(Label3, RoundsText());
    // No free pair is left. With 144 entries the board is cleared, and only the player's own last
    // move brings the rewards. Otherwise the deal is stuck, so it beeps and shows the tiles left.
    // The clock stops in both cases.
    if (!FindFreePair(board)) {
        Label4->clear();
        if (MoveHistory.size() >= 144) {
            SetLabelText(Label3, QStringLiteral("%1 / 00").arg(record_.Rounds));
            if (collect)
                Bonbons();
        } else {
            SetLabelText(Label3, QStringLiteral("%1   Left: %2").arg(record_.Rounds).arg(144 - MoveHistory.size()));
            platform::Sys().Beep();
        }
        Timer1->stop();
        return;
    }
    // With boxes 0 and 1 both checked, the panel shows the matched tile's pinyin text, from
    // SlotPinyin when box 6 is checked, otherwise from the face's hint.
    if (SettingBoxes[0]->isChecked() && SettingBoxes[1]->isChecked()) {
        const QString pinyin = SettingBoxes[6]->isChecked() ? SlotPinyin[b] : ImgZ[b]->property("hint").toString();
        Label4->setText(pinyin);
        QFont font = Label4->font();
        font.setFamily(ChineseUi ? QStringLiteral("Tahoma")
                                 : (!fonts.faces.HintFace.isEmpty() ? fonts.faces.HintFace : fonts.faces.KaitiFace));
        Label4->setFont(font);
        const int width = QFontMetrics(font).horizontalAdvance(pinyin);
        // DispHint fixed the panel's size for the last text; the pinyin gets a size of its own.
        Label4->setFixedSize(width, Label4->heightForWidth(width) > 0 ? Label4->heightForWidth(width)
                                                                       : Label4->sizeHint().height());
        // Centred vertically between the bottom of tile 80's body and the panel's bottom, allowing
        // for the font's pixel height.
        const int bottom = TileBody[80]->y() + TileBody[80]->height();
        Label4->move((Panel1->width() - width) / 2, bottom + (Panel1->height() - bottom - font.pixelSize()) / 2);
    } else {
        Label4->clear();
    }
}

// Right button on an upper-layer tile: slide it aside for a moment and tell what lies beneath.
void TForm1::ImgZMouseDown(int i, Qt::MouseButton button)
{
    // Only a right-button press on slots 87 to 142 peeks. Label1Tag stays set for the whole peek,
    // so a second press during it is ignored.
    if (button != Qt::RightButton || i < 87 || i > 142 || Label1Tag > 0)
        return;
    Label1Tag = 1;
    const int a = SlotBeneath(i);
    Label4->setText(TileBody[a]->property("hint").toString());
    DispHint();
    Label4->repaint();

    const QPoint home = TileBody[i]->pos();
    // The tile slides by 4/5 of its size; a 50-pixel-wide tile moves 40 pixels sideways.
    const int dx = TileBody[i]->width() * 4 / 5;
    const int dy = TileBody[i]->height() * 4 / 5;
    QPoint to = home;
    auto hidden = [&](int slot) { return slot >= 0 && slot < 144 && !TileBody[slot]->isVisible(); };
    // Fixed groups of slots slide up, down, left or right. The others slide towards a neighbour
    // whose body is hidden: ±1 first, then ±6 below 116, then +4 or -4 above 127. When no such
    // neighbour is found, the tile slides down.
    if ((i >= 87 && i <= 92) || (i >= 123 && i <= 126) || i == 139 || i == 140)
        to.ry() -= dy;
    else if ((i >= 117 && i <= 122) || (i >= 135 && i <= 138) || i == 141 || i == 142)
        to.ry() += dy;
    else if (i == 93 || i == 99 || i == 105 || i == 111 || i == 127 || i == 131)
        to.rx() -= dx;
    else if (i == 98 || i == 104 || i == 110 || i == 116 || i == 130 || i == 134)
        to.rx() += dx;
    else if (hidden(i - 1))
        to.rx() -= dx;
    else if (hidden(i + 1))
        to.rx() += dx;
    else if (i < 116 && hidden(i - 6))
        to.ry() -= dy;
    else if (i < 116 && hidden(i + 6))
        to.ry() += dy;
    else if (i > 127 && hidden(i + 4))
        to.ry() += dy;
    else if (i > 127 && hidden(i - 4))
        to.ry() -= dy;
    else
        to.ry() += dy;
    TileBody[i]->move(to);
    ImgZ[i]->move(to);
    ImgZ[i]->repaint();
    // The tile stays moved for WaitPumping(99). Without a voice object there is no pause, and the
    // tile returns at once.
    if (voice)
        voice->speech().WaitPumping(99);
    TileBody[i]->move(home);
    ImgZ[i]->move(home);
    TileBody[i]->repaint();
    // The tile beneath is spoken only after the moved tile is back in place.
    SpeakSlot(a);
    Label4->clear();
    Label1Tag = 0;
    Image8MouseEnter();
}

}  // namespace quorvel
