/*
 * Checks the about box over a bare owner widget. The box stays hidden until shown, and it hides on
 * any key or on an outward pointer move near three of its edges. Its link and its double-clicked
 * icon open the help page through a callback that the fixture records. It shows the content it is
 * given, and at each show it lays itself out from the work area height and sits at the owner's
 * client corner. Events go straight to the widgets through sendEvent, so no test waits on the
 * event loop.
 */
#include "ui/about/about_box.h"

#include "core/about/about_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorvel;

namespace {

void MoveMouse(QWidget* widget, QPoint at)
{
    // A plain move with no button held; its global point comes from the widget's own mapping.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButtons buttons)
{
    // Always at the widget's centre, and always naming the left button as the one that changed.
    // buttons is the state after the event, so a release passes NoButton.
    const QPoint at = widget->rect().center();
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class AboutBoxTest : public ::testing::Test {
protected:
    AboutBoxTest()
    {
        // A fixed size and place give the box a known owner to lie over and a known client corner
        // to check against.
        owner.resize(964, 751);
        owner.move(120, 80);
    }

    static QUrl HelpPage() { return QUrl::fromLocalFile(QStringLiteral("/opt/quorvel/help/index.html")); }

    std::unique_ptr<AboutBox> MakeBox(AboutBox::Content content = AboutBox::GameContent(HelpPage()))
    {
        // The open callback only records the URL, so tests can count and compare what would have
        // been opened.
        return std::make_unique<AboutBox>(std::move(content), [this](const QUrl& url) { opened.push_back(url); });
    }

    QWidget owner;  // the main window the box lies over
    // The layout test replaces workHeight, and its icon size check expects the 64 given here.
    AboutBox::Placement placement{700, 64};
    std::vector<QUrl> opened;
};

}  // namespace

TEST_F(AboutBoxTest, HiddenUntilShownAndHiddenAgainWithoutHarm)
{
    auto box = MakeBox();
    EXPECT_FALSE(box->isVisible());
    box->HideIfShown();  // nothing shown yet: nothing happens
    box->ShowOver(owner, placement);
    EXPECT_TRUE(box->isVisible());
    box->HideIfShown();
    EXPECT_FALSE(box->isVisible());
    // Shown a second time after hiding, so hiding leaves the box usable.
    box->ShowOver(owner, placement);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(AboutBoxTest, PointerNearLeftRightOrBottomEdgeHidesButNotTheTop)
{
    auto box = MakeBox();
    box->ShowOver(owner, placement);
    const int w = box->width(), h = box->height();
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);
    const struct {
        QPoint at;
        bool hides;
        const char* what;
    } cases[] = {
        {{w / 2, 0}, false, "top row"},
        {{w / 2, 3}, false, "near the top"},
        {{9, h / 2}, false, "tenth column"},
        {{8, h / 2}, true, "ninth column"},
        {{0, h / 2}, true, "left edge"},
        {{w - 9, h / 2}, false, "ninth column from the right"},
        {{w - 8, h / 2}, true, "eighth column from the right"},
        {{w / 2, h - 9}, false, "ninth row from the bottom"},
        {{w / 2, h - 8}, true, "eighth row from the bottom"},
    };
    // On the left, columns 0 to 8 hide, which is nine columns. On the right and at the bottom,
    // only the last eight columns or rows hide. The top never hides.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shown again for each case because the previous case may have hidden it.
        box->ShowOver(owner, placement);
        ASSERT_TRUE(box->isVisible());
        // From the middle of the letter out to the place: only a move outward hides.
        MoveMouse(box.get(), QPoint(w / 2, h / 2));
        MoveMouse(box.get(), c.at);
        EXPECT_EQ(box->isVisible(), !c.hides);
    }
}

TEST_F(AboutBoxTest, AnyKeyHides)
{
    auto box = MakeBox();
    for (const int key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_F1, Qt::Key_Left}) {
        SCOPED_TRACE(key);
        // A letter, Escape, a function key and an arrow each hide it; it is shown again before
        // every key.
        box->ShowOver(owner, placement);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box.get(), &press);
        EXPECT_FALSE(box->isVisible());
    }
}

TEST_F(AboutBoxTest, LinkAndIconOpenTheHelpPage)
{
    auto box = MakeBox();
    box->ShowOver(owner, placement);
    QLabel* link = box->linkLabel();
    EXPECT_EQ(link->text(), AboutLinkCaption());
    EXPECT_FALSE(box->iconLabel()->toolTip().isEmpty()) << "the icon says what it does";

    SendMouse(link, QEvent::MouseButtonPress, Qt::LeftButton);
    // A press followed by a release on the link counts as one click and opens the page once.
    SendMouse(link, QEvent::MouseButtonRelease, Qt::NoButton);
    ASSERT_EQ(opened.size(), 1u);

    QLabel* icon = box->iconLabel();
    SendMouse(icon, QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(opened.size(), 1u) << "a single click on the icon opens nothing";
    SendMouse(icon, QEvent::MouseButtonDblClick, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);

    // Both ways open the same page, the one given in the content.
    EXPECT_EQ(opened[0], opened[1]);
    EXPECT_EQ(opened[0], HelpPage());
}

TEST_F(AboutBoxTest, ShowsWhatItIsGiven)
{
    QPixmap picture(8, 8);
    picture.fill(Qt::magenta);
    auto box = MakeBox({QStringLiteral("First line\rSecond line"), QStringLiteral("All rights kept"),
                        QStringLiteral("Help"), QUrl(QStringLiteral("file:///somewhere/help.html")), picture});
    box->ShowOver(owner, placement);
    // The carriage return that separates lines in the given letter shows as a newline.
    EXPECT_EQ(box->letterLabel()->text(), "First line\nSecond line");
    EXPECT_EQ(box->noticeLabel()->text(), "All rights kept");
    EXPECT_EQ(box->iconLabel()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::magenta));
    EXPECT_EQ(box->linkLabel()->text(), "Help");
    // Called directly, it hands the content's URL to the callback unchanged.
    box->OpenHelpPage();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "file:///somewhere/help.html");
}

TEST_F(AboutBoxTest, LaidOutAnewAtEveryShowByTheWorkAreaHeight)
{
    auto box = MakeBox();
    for (const int workHeight : {700, 1080}) {
        SCOPED_TRACE(workHeight);
        placement.workHeight = workHeight;
        box->ShowOver(owner, placement);
        const int fontHeight = AboutFontHeight(workHeight);
        QLabel* letter = box->letterLabel();
        const QFontMetrics metrics(letter->font());
        // The chosen font may come out up to three pixels below the target height, but never above
        // it.
        EXPECT_LE(metrics.height(), fontHeight);
        EXPECT_GE(metrics.height(), fontHeight - 3);
        // The font height also serves as the margin. The letter sits that far in from the left and
        // the top, and the box is at least two margins wider than the letter.
        EXPECT_EQ(letter->pos(), QPoint(fontHeight, fontHeight));
        EXPECT_EQ(letter->text().split('\n').size(), 23);
        EXPECT_EQ(letter->text().split('\n').last(), "Yours, the Quorvel team");
        EXPECT_EQ(box->noticeLabel()->text(), AboutRightsNotice());
        EXPECT_GE(box->width(), 2 * fontHeight + letter->width());
        // Everything lies inside the box.
        for (QWidget* part : {static_cast<QWidget*>(letter), static_cast<QWidget*>(box->iconLabel()),
                              static_cast<QWidget*>(box->noticeLabel()), static_cast<QWidget*>(box->linkLabel())})
            EXPECT_TRUE(box->rect().contains(part->geometry())) << part->geometry().x() << "," << part->geometry().y();
        // The icon: a third of the logo's height plus 4, 4 higher than wide.
        EXPECT_EQ(box->iconLabel()->width(), 64 / 3 + 4);
        // With a logo height of 64, the icon is 64 / 3 + 4 = 25 wide and 29 high.
        EXPECT_EQ(box->iconLabel()->height(), box->iconLabel()->width() + 4);
        EXPECT_EQ(box->palette().color(QPalette::Window), QColor(225, 255, 223));
        EXPECT_NEAR(box->windowOpacity(), 240.0 / 255.0, 0.01);
        EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
        // At the corner of the owner's client area, whatever frame and title bar it has.
        EXPECT_EQ(box->pos(), owner.mapToGlobal(QPoint(0, 0)));
        // Hidden before the next height, so each pass starts from a fresh show.
        box->HideIfShown();
    }
    // Over whichever window it is shown over: the owner moved.
    owner.move(300, 200);
    // Shown again after the owner moved, the box follows it to the new client corner.
    box->ShowOver(owner, placement);
    EXPECT_EQ(box->pos(), owner.mapToGlobal(QPoint(0, 0)));
}
