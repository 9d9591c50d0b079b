// The settings panel keeps its captions whole, and the actions that once shared a picture have
// their own.
#include "started_window_fixture.h"

#include "ui/common/picture_button.h"
#include "ui/protocol/protocol_window.h"
#include "ui/window/settings_panel.h"

#include <QCheckBox>
#include <QRadioButton>

namespace quorvel::test {
namespace {

// SettingsFit adds nothing to StartedWindow; it only gives these tests a name of their own.
class SettingsFit : public StartedWindow {};

TEST_F(SettingsFit, EveryCaptionFitsThePanelOnSmallAndLargeScreens)
{
    // Each screen size gets a window of its own: system.screen is set before Start() so that
    // window starts on that screen.
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        system.screen = screen;
        ASSERT_EQ(Start(), 0);
        SettingsPanel& panel = window->settingsPanel();
        window->OpenSettingsPanel();
        // Thirteen rows in all: the three boxes, the four face boxes and the six level buttons.
        std::vector<QAbstractButton*> rows{panel.pinyinBox(), panel.meaningBox(), panel.voiceBox()};
        for (FaceStyle face : {FaceStyle::Kaiti, FaceStyle::SimHei, FaceStyle::SimCursive, FaceStyle::Traditional})
            rows.push_back(panel.faceBox(face));
        for (int level = 0; level < 6; ++level)
            rows.push_back(panel.levelButton(level));
        for (QAbstractButton* row : rows) {
            SCOPED_TRACE(row->text().toStdString());
            // A row narrower than its size hint would clip its caption, so width() at least
            // sizeHint().width() is the test for a whole caption.
            EXPECT_GE(row->width(), row->sizeHint().width()) << "the caption is cut";
            // QRect::right() is left + width - 1, so on a 300-wide panel a row at x 10 and 290
            // wide has right() 299, exactly the last column allowed.
            EXPECT_LE(row->geometry().right(), panel.width() - 1) << "the row runs past the panel";
        }
        EXPECT_TRUE(panel.parentWidget()->rect().contains(panel.geometry())) << "the panel left the window";
        // Each pass shuts down and drops its window so the next Start() builds a new one; the
        // fixture's destructor then finds no window left.
        window->Shutdown();
        window.reset();
    }
}

// A plain test without the fixture: it needs only OwnToolbarPicture and the resource pictures, not
// a started window.
TEST(OwnPictures, NewGameAndGoHomeDifferFromSettingsAndWithdrawAtEverySize)
{
    for (const int size : {38, 42, 48}) {
        SCOPED_TRACE(size);
        // The red pixmap only gives the size to match; the returned picture must have that size
        // yet differ from it.
        QPixmap like(size, size);
        like.fill(Qt::red);
        const QImage newGame = OwnToolbarPicture(QStringLiteral("newgame"), like).toImage();
        const QImage home = OwnToolbarPicture(QStringLiteral("home"), like).toImage();
        EXPECT_EQ(newGame.size(), QSize(size, size));
        EXPECT_EQ(home.size(), QSize(size, size));
        EXPECT_NE(newGame, like.toImage()) << "a picture of its own, not the one it was measured by";
        EXPECT_NE(newGame, home);
    }
    const QImage settings = QImage(QStringLiteral(":/images/settings48.png"));
    const QImage withdraw = QImage(QStringLiteral(":/images/withdraw48.png"));
    ASSERT_FALSE(settings.isNull());
    // Each is converted to the other's format, so a difference in pixel format alone cannot make
    // the two images unequal.
    EXPECT_NE(QImage(QStringLiteral(":/images/newgame48.png")).convertToFormat(settings.format()), settings);
    EXPECT_NE(QImage(QStringLiteral(":/images/home48.png")).convertToFormat(withdraw.format()), withdraw);
    // A picture of another size is scaled to it.
    QPixmap odd(30, 30);
    EXPECT_EQ(OwnToolbarPicture(QStringLiteral("home"), odd).size(), QSize(30, 30));
}

TEST_F(SettingsFit, TheWindowShowsTheOwnPictures)
{
    ASSERT_EQ(Start(), 0);
    // The new-game picture must match the settings picture's size while showing something else.
    const QImage settings = window->settingsButton()->Picture().toImage();
    const QImage newGame = window->settingsPanel().newGameButton()->Picture().toImage();
    EXPECT_EQ(newGame.size(), settings.size());
    EXPECT_NE(newGame, settings);
    window->OpenProtocolWindow();
    ASSERT_NE(window->protocolWindow(), nullptr);
    const QImage home = qobject_cast<ProtocolWindow*>(window->protocolWindow())->goHomeButton()->Picture().toImage();
    // The protocol window's go-home picture is held to the same rule against the withdraw picture.
    EXPECT_EQ(home.size(), window->withdrawButton()->Picture().size());
    EXPECT_NE(home, window->withdrawButton()->Picture().toImage());
}

}  // namespace
}  // namespace quorvel::test
