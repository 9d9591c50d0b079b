// The main window laid out for the screen: where the tiles go, what a font change and a size
// command redraw, and the faces the default settings draw.
#include "started_window_fixture.h"

#include "face_on_tile.h"
#include "renamed_font.h"

#include "core/layout/window_layout.h"
#include "media/tile_faces.h"

#include <QApplication>
#include <QFontInfo>
#include <QCheckBox>
#include <QRadioButton>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "ui/common/picture_button.h"
#include "ui/window/play_controls.h"
#include "ui/window/settings_panel.h"

#include <cmath>

namespace quorvel::test {
namespace {

// The installed fonts are the glyph test font under the game's face names (regular style only).
class WindowLayoutTest : public StartedWindow {
protected:
    void SetUp() override { ASSERT_TRUE(UseGlyphTestFonts(container)) << "tests/data/glyph_test.ttf not found"; }

    void Restart(QSize screen)
    {
        if (window)
            window->Shutdown();
        window.reset();
        system.screen = screen;
        ASSERT_EQ(Start(), 0) << system.messages.join("\n").toStdString();
    }

    // Where a slot of the board lies on the screen.
    QRect OnScreen(int slot) const
    {
        return QRect(window->board().mapTo(window.get(), window->board().slotRect(slot).topLeft()) + window->pos(),
                     window->board().slotRect(slot).size());
    }

    struct Snapshot {
        std::array<QRect, 144> tiles;
        BoardState board;
        QVector<std::int32_t> history;
        int background = 0;
        QString clock;
    };

    Snapshot Take() const
    {
        Snapshot s;
        for (int k = 0; k < 144; ++k)
            s.tiles[k] = window->board().slotRect(k);
        s.board = window->game().board();
        s.history = window->game().MoveHistory();
        s.background = window->game().background();
        s.clock = window->game().ClockText();
        return s;
    }

    void ExpectSameGame(const Snapshot& before, const Snapshot& after) const
    {
        EXPECT_EQ(after.board.SlotChar, before.board.SlotChar);
        EXPECT_EQ(after.board.ColourGroup, before.board.ColourGroup);
        EXPECT_EQ(after.board.Gone, before.board.Gone);
        EXPECT_EQ(after.history, before.history);
        EXPECT_EQ(after.background, before.background);
        EXPECT_EQ(after.clock, before.clock) << "the clock started over";
    }

    // Every face is made for the current tile size: it has ink, and all of it lies on the tile.
    void ExpectFacesAtTileSize() const
    {
        const QSize tile(window->layout().tiles.tileWidth, window->layout().tiles.tileHeight);
        ASSERT_EQ(window->board().pictures().tileSize(), tile);
        for (int k = 0; k < 144; ++k) {
            const TileFace& face = window->board().pictures().face(k);
            ASSERT_FALSE(face.picture.isNull()) << "slot " << k;
            const QRect part(face.offset, face.picture.deviceIndependentSize().toSize());
            ASSERT_TRUE(QRect(QPoint(), tile).contains(part)) << "slot " << k;
        }
    }
};

TEST_F(WindowLayoutTest, TilesLieInTheWorkAreaOfWindowsSizedByTheLayout)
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
        EXPECT_EQ(window->size(), c.window);
        EXPECT_EQ(window->layout().tiles.tileHeight, c.tileHeight);
        EXPECT_EQ(window->layout().tiles.tileWidth, c.tileWidth);
        EXPECT_EQ(window->pos(), QPoint((c.screen.width() - c.window.width()) / 2, c.top));

        // The model's layout for the same screen places every tile where the window has it.
        WindowLayoutInput in;
        in.screenWidth = c.screen.width();
        in.screenHeight = c.screen.height();
        in.frameSize = system.FrameSize();
        in.taskbarHeight = system.taskbar;
        in.currentFormHeight = 751;
        in.toolbarIconHeight = window->settingsButton()->height();
        in.settingsTextWidth = [](const QString& text, std::int32_t) { return std::int32_t(text.size() * 8); };
        const WindowLayout model = ComputeWindowLayout(in);
        EXPECT_EQ(QSize(model.formWidth, model.formHeight), c.window);

        const QRect work = system.WorkArea();
        EXPECT_TRUE(work.contains(QRect(window->pos(), window->size()))) << "the window reaches under the taskbar";
        for (const QWidget* control :
             {static_cast<const QWidget*>(window->settingsButton()), static_cast<const QWidget*>(window->recordButton()),
              static_cast<const QWidget*>(window->settingsPanel().levelButton(5))})
            EXPECT_TRUE(work.contains(QRect(control->mapTo(window.get(), QPoint()) + window->pos(), control->size())))
                << control->metaObject()->className() << " " << control->toolTip().toStdString();
        for (int k = 0; k < 144; ++k) {
            SCOPED_TRACE(k);
            ASSERT_EQ(window->board().slotRect(k),
                      QRect(model.slotPositions[k].left, model.slotPositions[k].top, c.tileWidth, c.tileHeight));
            ASSERT_TRUE(work.contains(OnScreen(k))) << "outside the work area";
        }
        ExpectFacesAtTileSize();
    }
}

TEST_F(WindowLayoutTest, RedrawAfterAFontChangeMovesNoTileAndDrawsTheNewFace)
{
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(game().settings().face, FaceStyle::Kaiti) << "Font Kaiti is the default";
    const Snapshot before = Take();
    std::array<QImage, 144> faces;
    for (int k = 0; k < 144; ++k)
        faces[k] = window->board().pictures().face(k).picture.toImage();
    EXPECT_EQ(QFontInfo(window->board().faceFont()).family(), window->fonts().faces.KaitiFace)
        << "the Kaiti face was not found";
    EXPECT_TRUE(window->board().faceFont().bold());

    window->settingsPanel().faceBox(FaceStyle::SimHei)->click();
    EXPECT_FALSE(window->settingsPanel().faceBox(FaceStyle::Kaiti)->isChecked());
    // A new size redraws the game in the new face; back at the first size every tile is where it was.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QSize firstSize = window->size();
    window->resize(firstSize - QSize(100, 100));
    window->resize(firstSize);

    const Snapshot after = Take();
    EXPECT_EQ(after.tiles, before.tiles) << "a tile moved";
    ExpectSameGame(before, after);
    EXPECT_EQ(window->board().faceFont().family(), window->fonts().faces.SimHeiFace);
    EXPECT_EQ(QFontInfo(window->board().faceFont()).family(), window->fonts().faces.SimHeiFace)
        << "the Hei face was not found";
    EXPECT_FALSE(window->board().faceFont().bold());
    for (int k = 0; k < 144; ++k)
        EXPECT_NE(window->board().pictures().face(k).picture.toImage(), faces[k]) << "slot " << k << " kept its old face";
}

// The default face is the container's Kaiti in bold. It has no bold style of its own: its strokes
// grow by a 36th of the face size, below 64 px (1920 x 1080) and above (2560 x 1440) alike.
TEST_F(WindowLayoutTest, DefaultFacesAreTheInstalledKaitiInBold)
{
    // The test font draws 一 as a plain bar; with 36 characters in the level every one is dealt.
    QString level(QChar(0x4E00));
    for (char16_t c = 0x4E01; level.size() < 36; ++c)
        level.append(QChar(c));
    container.levelChars[0] = level;
    for (QSize screen : {QSize(1920, 1080), QSize(2560, 1440)}) {
        SCOPED_TRACE(screen.width());
        Restart(screen);
        const QFont face = window->board().faceFont();
        EXPECT_EQ(window->fonts().faces.KaitiFace, kInstalledKaiti);
        EXPECT_EQ(QFontInfo(face).family(), kInstalledKaiti);
        EXPECT_TRUE(face.bold());
        int slot = 0;
        while (slot < 144 && game().SlotChar(slot) != QChar(0x4E00))
            ++slot;
        ASSERT_LT(slot, 144);

        const int pixels = face.pixelSize();
        QFont plain = face;
        plain.setBold(false);
        TileFaces regular;
        const QPoint origin = window->board().faceOrigin();
        regular.Reset(plain, QSize(window->layout().tiles.tileWidth, window->layout().tiles.tileHeight), origin);
        const QSize tile(window->layout().tiles.tileWidth, window->layout().tiles.tileHeight);
        const QImage bold = quorvel::testing::FaceOnTile(window->board().pictures().face(slot), tile, 1)
                                .convertToFormat(QImage::Format_Alpha8);
        const QImage thin = regular.Face(QChar(0x4E00), Qt::black).toImage().convertToFormat(QImage::Format_Alpha8);
        ASSERT_EQ(bold.size(), thin.size());
        const int column = origin.x() + pixels / 2;
        double boldInk = 0, thinInk = 0;
        for (int y = 0; y < bold.height(); ++y) {
            boldInk += bold.constScanLine(y)[column] / 255.0;
            thinInk += thin.constScanLine(y)[column] / 255.0;
        }
        ASSERT_GT(thinInk, 1.0) << "the regular face has no bar in its middle";
        EXPECT_NEAR(boldInk - thinInk, pixels / double(kEmboldenDivisor), 0.35) << "face " << pixels << " px";
    }
}

// A blocked board's counter ("Games 12 · Blocked: 84") is wider than the one it replaces; it still stands
// clear of the hint and pause buttons, and they stay on the screen.
TEST_F(WindowLayoutTest, ABlockedBoardsCounterKeepsClearOfTheButtons)
{
    for (QSize screen : {QSize(1920, 1080), QSize(1366, 768)}) {
        SCOPED_TRACE(screen.width());
        Restart(screen);
        // Taking the last free pair in slot order blocks some deal soon.
        for (int deal = 0; deal < 30 && game().outcome() != GameModel::Outcome::Blocked; ++deal) {
            if (deal > 0)
                ASSERT_TRUE(game().Deal());
            while (game().outcome() == GameModel::Outcome::Playing) {
                std::pair<int, int> last{-1, -1};
                for (int a = 0; a < 144; ++a)
                    for (int b = a + 1; b < 144; ++b)
                        if (!game().IsGone(a) && !game().IsGone(b) && game().SlotChar(a) == game().SlotChar(b) &&
                            IsSlotFree(game().board(), a) && IsSlotFree(game().board(), b))
                            last = {a, b};
                if (last.first < 0)
                    break;
                ClickSlot(last.first);
                ClickSlot(last.second);
            }
        }
        ASSERT_EQ(game().outcome(), GameModel::Outcome::Blocked);
        ASSERT_TRUE(window->roundsLabel()->text().contains(QStringLiteral("Blocked")));
        const QRect counter = window->roundsLabel()->geometry();
        for (const QWidget* button : {static_cast<QWidget*>(window->playControls()->hintButton()),
                                      static_cast<QWidget*>(window->playControls()->pauseButton()),
                                      static_cast<QWidget*>(window->redoButton())}) {
            EXPECT_FALSE(button->geometry().intersects(counter)) << button->toolTip().toStdString();
            EXPECT_TRUE(QRect(QPoint(), window->size()).contains(button->geometry()));
        }
        EXPECT_FALSE(counter.intersects(window->levelLabel()->geometry()));
    }
}

// The frame is known once the window is on screen: the window is laid out again for it, so that
// frame and all stand in the work area, and the game on the board stays.
TEST_F(WindowLayoutTest, TheFramedWindowStaysInTheWorkArea)
{
    system.taskbar = 0;
    for (QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        Restart(screen);
        PlayOnePair();
        const std::int32_t deal = game().dealNumber();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QMargins frame = window->windowHandle()->frameMargins();
        if (frame.isNull())
            GTEST_SKIP() << "this platform draws no frame";
        const FrameMargins taken{frame.left(), frame.top(), frame.right(), frame.bottom()};
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->placer().frameMargins() == taken; }, 2000));
        QApplication::processEvents();
        const QRect work = system.WorkArea();
        EXPECT_TRUE(work.contains(window->frameGeometry()))
            << window->frameGeometry().y() + window->frameGeometry().height() << " below " << work.height();
        EXPECT_EQ(game().dealNumber(), deal) << "the game stays";
        EXPECT_EQ(game().MoveHistory().size(), 2);
        for (int k = 0; k < 144; ++k)
            ASSERT_TRUE(QRect(QPoint(), window->size()).contains(window->board().slotRect(k))) << "slot " << k;
        window->hide();
    }
}

}  // namespace
}  // namespace quorvel::test
