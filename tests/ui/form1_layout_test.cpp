// The main window laid out for the screen: where the tiles go, what a font change and a size
// command redraw, and the faces the default settings draw.
#include "started_form_fixture.h"

#include "renamed_font.h"

#include "mahjong/model/window_layout.h"
#include "mahjong/tile_faces.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>

namespace quorvel::test {
namespace {

// The installed fonts are the glyph test font under the game's face names (regular style only).
class FormLayout : public StartedForm {
protected:
    void SetUp() override { ASSERT_TRUE(UseGlyphTestFonts(container)) << "tests/data/glyph_test.ttf not found"; }

    void Restart(QSize screen)
    {
        if (form)
            form->FormClose();
        form.reset();
        system.screen = screen;
        ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
    }

    // Where a control of the board lies on the screen.
    QRect OnScreen(const QWidget* control) const
    {
        return QRect(form->pos() + form->Panel1->pos() + control->pos(), control->size());
    }

    struct Snapshot {
        std::array<QRect, 144> bodies;
        std::array<QRect, 144> faces;
        BoardState board;
        QVector<std::int32_t> history;
        int background = 0;
        QDateTime started;
    };

    Snapshot Take() const
    {
        Snapshot s;
        for (int k = 0; k < 144; ++k) {
            s.bodies[k] = form->TileBody[k]->geometry();
            s.faces[k] = form->ImgZ[k]->geometry();
        }
        s.board = form->board;
        s.history = form->MoveHistory;
        s.background = form->Image8->Tag;
        s.started = form->GameStartTime;
        return s;
    }

    void ExpectSameGame(const Snapshot& before, const Snapshot& after) const
    {
        EXPECT_EQ(after.board.SlotChar, before.board.SlotChar);
        EXPECT_EQ(after.board.ColourGroup, before.board.ColourGroup);
        EXPECT_EQ(after.board.Gone, before.board.Gone);
        EXPECT_EQ(after.history, before.history);
        EXPECT_EQ(after.background, before.background);
        EXPECT_EQ(after.started, before.started) << "the clock started over";
        for (int k = 0; k < 144; ++k)
            EXPECT_EQ(form->ImgZ[k]->isHidden(), after.board.Gone[k]) << "slot " << k;
    }

    // Every face is a picture of the current tile size.
    void ExpectFacesAtTileSize() const
    {
        for (int k = 0; k < 144; ++k)
            ASSERT_EQ(form->ImgZ[k]->Picture().size(), QSize(form->TileWidth, form->TileHeight)) << "slot " << k;
    }
};

TEST_F(FormLayout, TilesLieInTheWorkAreaOfWindowsSizedByTheLayout)
{
    struct Case {
        QSize screen;
        QSize window;  // from the board's formulas: 0.8 tile heights right of the last tile
        int top;
        int tileHeight;
        int tileWidth;
    };
    const Case cases[] = {
        {{1920, 1080}, {1351, 968}, 54, 112, 87},  // 90 percent of the work height, centred in it
        // A low screen: the window fills the space above the taskbar (centring it in the screen
        // would hide its lowest 18 pixels, the "HSK6" button among them, under the taskbar).
        {{1366, 768}, {1016, 728}, 0, 84, 65},
        {{2560, 1440}, {1793, 1292}, 72, 149, 116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.screen.width()).arg(c.screen.height()).toStdString());
        Restart(c.screen);
        EXPECT_EQ(form->size(), c.window);
        EXPECT_EQ(form->TileHeight, c.tileHeight);
        EXPECT_EQ(form->TileWidth, c.tileWidth);
        EXPECT_EQ(form->SavedWidth, c.window.width());
        EXPECT_EQ(form->SavedHeight, c.window.height());
        EXPECT_EQ(form->pos(), QPoint((c.screen.width() - c.window.width()) / 2, c.top));

        // The model's layout for the same screen places every tile where the window has it.
        WindowLayoutInput in;
        in.screenWidth = c.screen.width();
        in.screenHeight = c.screen.height();
        in.frameSize = form->FrameSize;
        in.taskbarHeight = system.taskbar;
        in.currentFormHeight = 751;
        in.toolbarIconHeight = form->toolbar.height;
        in.settingsTextWidth = [](const QString& text, std::int32_t) { return std::int32_t(text.size() * 8); };
        const WindowLayout model = ComputeWindowLayout(in);
        EXPECT_EQ(QSize(model.formWidth, model.formHeight), c.window);

        const QRect work = system.WorkArea();
        EXPECT_TRUE(work.contains(QRect(form->pos(), form->size()))) << "the window reaches under the taskbar";
        for (const QWidget* control : {static_cast<const QWidget*>(form->Image2), static_cast<const QWidget*>(form->Image4),
                                       static_cast<const QWidget*>(form->LevelButtons[5])})
            EXPECT_TRUE(work.contains(QRect(control->mapTo(form.get(), QPoint()) + form->pos(), control->size())))
                << control->metaObject()->className() << " " << control->toolTip().toStdString();
        for (int k = 0; k < 144; ++k) {
            SCOPED_TRACE(k);
            const QRect body = form->TileBody[k]->geometry();
            ASSERT_EQ(body, QRect(model.slotPositions[k].left, model.slotPositions[k].top, c.tileWidth, c.tileHeight));
            ASSERT_EQ(form->ImgZ[k]->geometry(), body) << "a face off its tile";
            ASSERT_TRUE(work.contains(OnScreen(form->TileBody[k]))) << "outside the work area";
        }
        ExpectFacesAtTileSize();
    }
}

TEST_F(FormLayout, RedrawAfterAFontChangeMovesNoTileAndDrawsTheNewFace)
{
    ASSERT_EQ(Start(), 0);
    ASSERT_TRUE(form->SettingBoxes[3]->isChecked()) << "Font Kaiti is the default";
    const Snapshot before = Take();
    std::array<QImage, 144> faces;
    for (int k = 0; k < 144; ++k)
        faces[k] = form->ImgZ[k]->Picture().toImage();
    EXPECT_EQ(QFontInfo(form->faceFont).family(), form->fonts.faces.KaitiFace) << "the Kaiti face was not found";
    EXPECT_TRUE(form->faceFont.bold());

    form->CheckBoxClick(form->SettingBoxes[4]);  // SimHei
    EXPECT_FALSE(form->SettingBoxes[3]->isChecked());
    form->Dice(form->Timer2);

    const Snapshot after = Take();
    EXPECT_EQ(after.bodies, before.bodies) << "a tile body moved";
    EXPECT_EQ(after.faces, before.faces) << "a face moved";
    ExpectSameGame(before, after);
    EXPECT_EQ(form->faceFont.family(), form->fonts.faces.SimHeiFace);
    EXPECT_EQ(QFontInfo(form->faceFont).family(), form->fonts.faces.SimHeiFace) << "the Hei face was not found";
    EXPECT_FALSE(form->faceFont.bold());
    for (int k = 0; k < 144; ++k)
        EXPECT_NE(form->ImgZ[k]->Picture().toImage(), faces[k]) << "slot " << k << " kept its old face";
}

TEST_F(FormLayout, MaximiseAndRestoreKeepTheCurrentGame)
{
    ASSERT_EQ(Start(), 0);
    const auto [a, b] = FreePair();
    ASSERT_NE(a, -1);
    form->RemovePair(a, b, true);
    const Snapshot before = Take();

    form->SizeCommand(kMaximiseCommand);
    EXPECT_EQ(form->height(), 1040) << "maximised: the screen above the taskbar";
    EXPECT_EQ(form->TileHeight, 120);
    EXPECT_EQ(form->y(), 0) << "a maximised window fills the space above the taskbar";
    ExpectSameGame(before, Take());
    ExpectFacesAtTileSize();
    EXPECT_EQ(form->LastSizeCommand, 0);

    form->SizeCommand(kRestoreCommand);
    EXPECT_EQ(form->height(), 968);
    const Snapshot restored = Take();
    ExpectSameGame(before, restored);
    EXPECT_EQ(restored.bodies, before.bodies) << "restoring lays the board out as before";
    ExpectFacesAtTileSize();
}

TEST_F(FormLayout, PaintPutsTheWindowBackWhereTheLayoutPutIt)
{
    for (QSize screen : {QSize(1920, 1080), QSize(1366, 768)}) {
        SCOPED_TRACE(screen.width());
        Restart(screen);
        const QRect laidOut(form->pos(), form->size());
        form->move(3, 300);
        form->FormPaint();
        EXPECT_EQ(QRect(form->pos(), form->size()), laidOut);
        // The same through a real paint of the shown window.
        form->show();
        QApplication::processEvents();
        form->move(3, 300);
        form->repaint();
        QApplication::processEvents();
        EXPECT_EQ(QRect(form->pos(), form->size()), laidOut);
        EXPECT_TRUE(system.WorkArea().contains(laidOut));
    }
}

// The default face is the container's Kaiti in bold. It has no bold style of its own: its strokes
// grow by a 36th of the face size, below 64 px (1920 x 1080) and above (2560 x 1440) alike.
TEST_F(FormLayout, DefaultFacesAreTheInstalledKaitiInBold)
{
    // The test font draws 一 as a plain bar; with 36 characters in the level every one is dealt.
    QString level(QChar(0x4E00));
    for (char16_t c = 0x4E01; level.size() < 36; ++c)
        level.append(QChar(c));
    container.levelChars[0] = level;
    for (QSize screen : {QSize(1920, 1080), QSize(2560, 1440)}) {
        SCOPED_TRACE(screen.width());
        Restart(screen);
        EXPECT_EQ(form->fonts.faces.KaitiFace, kInstalledKaiti);
        EXPECT_EQ(QFontInfo(form->faceFont).family(), kInstalledKaiti);
        EXPECT_TRUE(form->faceFont.bold());
        int slot = 0;
        while (slot < 144 && form->board.SlotChar[slot] != QChar(0x4E00))
            ++slot;
        ASSERT_LT(slot, 144);

        const int pixels = form->faceFont.pixelSize();
        QFont plain = form->faceFont;
        plain.setBold(false);
        TileFaces regular;
        regular.Reset(plain, QSize(form->TileWidth, form->TileHeight), form->faceOrigin);
        const QImage bold = form->ImgZ[slot]->Picture().toImage().convertToFormat(QImage::Format_Alpha8);
        const QImage thin = regular.Face(QChar(0x4E00), Qt::black).toImage().convertToFormat(QImage::Format_Alpha8);
        ASSERT_EQ(bold.size(), thin.size());
        const int column = form->faceOrigin.x() + pixels / 2;
        double boldInk = 0, thinInk = 0;
        for (int y = 0; y < bold.height(); ++y) {
            boldInk += bold.constScanLine(y)[column] / 255.0;
            thinInk += thin.constScanLine(y)[column] / 255.0;
        }
        ASSERT_GT(thinInk, 1.0) << "the regular face has no bar in its middle";
        EXPECT_NEAR(boldInk - thinInk, pixels / double(kEmboldenDivisor), 0.35) << "face " << pixels << " px";
    }
}

}  // namespace
}  // namespace quorvel::test
