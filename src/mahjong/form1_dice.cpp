// Dealing a new game onto the board, and redrawing the current one after a new layout.
#include "mahjong/form1.h"
#include "mahjong/model/game_clock.h"

#include "about/about_box.h"
#include "achieve/protocol_window.h"

#include "comm/glyph_test.h"
#include "mahjong/board_background.h"
#include "mahjong/image_control.h"
#include "mahjong/model/background_table.h"
#include "mahjong/model/dealer.h"
#include "mahjong/tile_faces.h"

namespace quorvel {

namespace {
QColor FromColourValue(std::uint32_t colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }
}  // namespace

void TForm1::LoadTileBody(ImageControl* image, TileBodyKind kind)
{
    const QPixmap body = quorvel::LoadTileBody(assets, kind, Image8->Tag);
    if (!body.isNull())
        image->SetPicture(body);
}

void TForm1::PaintBoardBackground()
{
    const BackgroundRow& row = BackgroundRowFor(Image8->Tag);
    QImage picture(Image8->size(), QImage::Format_RGB32);
    PaintBackground(picture, Image8->Tag, row.bottomColour, row.topColour, assets);
    Image8->SetPicture(QPixmap::fromImage(picture));
}

void TForm1::DrawFace(int slot)
{
    const int group = board.ColourGroup[slot];
    if (group < 0 || board.SlotChar[slot].isNull()) {
        ImgZ[slot]->SetPicture(TileFaceStore::Of(*this).Face(QChar(), QColor()));
        return;
    }
    const GroupColour& colour = GroupColours[group];
    ImgZ[slot]->SetPicture(
        TileFaceStore::Of(*this).Face(board.SlotChar[slot], QColor(colour.Red, colour.Green, colour.Blue)));
}

void TForm1::Dice(QObject* sender)
{
    // The face font: the checked font box decides the face and the share of the tile height.
    const FaceNames& faces = fonts.faces;
    QFont font = this->font();
    int percent = 54;
    if (SettingBoxes[3]->isChecked())
        font.setFamily(faces.KaitiFace);
    if (SettingBoxes[4]->isChecked())
        font.setFamily(faces.SimHeiFace);
    if (SettingBoxes[5]->isChecked()) {
        percent = 57;
        font.setFamily(faces.SimCursiveFace);
    }
    const bool traditional = SettingBoxes[6]->isChecked();
    if (traditional) {
        percent = 49;
        font.setFamily(faces.TraditionalFace);
    }
    font.setBold(SettingBoxes[3]->isChecked());
    const int fontHeight = TileHeight * percent / 100;
    font.setPixelSize(std::max(1, fontHeight));
    font.setStyleStrategy(QFont::PreferAntialias);
    faceFont = font;
    faceOrigin = QPoint((TileWidth * 89 / 100 - fontHeight) / 2, (TileHeight * 86 / 100 - fontHeight) / 2);
    // The face pictures follow the face font; every call starts them afresh, so they hold the
    // characters of one deal at most.
    TileFaceStore::Of(*this).Reset(faceFont, QSize(TileWidth, TileHeight), faceOrigin);

    if (sender == Timer2) {
        for (int slot = 0; slot < 144; ++slot)
            DrawFace(slot);
        PaintBoardBackground();
        Label4->clear();
        return;
    }

    for (ImageControl*& reward : RewardImages) {
        delete reward;
        reward = nullptr;
    }

    DealRequest request;
    request.LevelLine = data.LevelChars.value(CurrentLevel);
    request.LevelCharOffset = LevelCharOffset;
    request.Traditional = traditional;
    // Only "Traditional" deals ask whether the face draws a character; others skip the font look-up.
    if (traditional)
        request.HasGlyph = [tester = std::make_shared<GlyphTester>(font)](QChar c) { return tester->HasGlyph(c); };
    const DealResult deal = DealNewGame(request, *random);
    if (!deal.Ok) {
        Label4->setText(deal.Error);
        return;
    }

    Image8->Tag = deal.Background;
    PaintBoardBackground();
    const BackgroundRow& row = BackgroundRowFor(deal.Background);
    Label4Colour = FromColourValue(row.label4Colour);
    for (QLabel* label : {Label1, Label2, Label3}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, FromColourValue(row.label1Colour));
        label->setPalette(palette);
    }
    QPalette panel = Label4->palette();
    panel.setColor(QPalette::WindowText, Label4Colour);
    Label4->setPalette(panel);

    board = deal.Board;
    for (int slot = 0; slot < 144; ++slot) {
        LoadTileBody(TileBody[slot], TileBodyKind::Normal);
        ImgZ[slot]->setCursor(Qt::ArrowCursor);
        ImgZ[slot]->Tag = 0;
        TileBody[slot]->Tag = 0;
        const int number = deal.CharNumber[slot];
        SlotCharNumber[slot] = number;
        const QString pinyin = data.CharPinyin.value(number - 1);
        // A face's hint is shown only while "Pinyin" asks for it (the play turns it on).
        ImgZ[slot]->setProperty("hint", traditional ? QString(board.SlotChar[slot]) : pinyin);
        ImgZ[slot]->setToolTip(QString());
        SlotPinyin[slot] = traditional ? pinyin : QString();
        TileBody[slot]->setProperty("hint", data.CharMeanings.value(number - 1));
        DrawFace(slot);
        ImgZ[slot]->show();
        TileBody[slot]->show();
    }

    // A new game: clock, history, counters and panel start over.
    Timer1Tag = 0;
    Timer1->start();
    MoveHistory.clear();
    RedoList.clear();
    GameStartTime = clock();
    Label1->setText(ClockText(false, GameStartTime, GameStartTime));
    Label1->adjustSize();
    Label3->setText(QStringLiteral("%1   %2").arg(record_.Rounds).arg(144 - MoveHistory.size()));
    Label3->adjustSize();
    Label4->clear();
    Label5->hide();
    Image7->hide();
    SelectedSlot = -1;
    if (record_.Rounds < 5) {
        idleHint.StartDealBlink();
        Timer3Tag = 0;
        Timer3->start();
    }
    Label6Tag = 0;
}

}  // namespace quorvel
