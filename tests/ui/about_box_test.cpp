/*
 * Tests the about box that TAboutBox::ShowFor puts over a main window. The tests check that each
 * form keeps one box and reuses it, that the box dies with its form, and that a pointer near three
 * of its edges or any key hides it. They also check that the link and the icon open the same https
 * address, and that every show lays the box out anew from the form's work height. The fixture puts
 * a RecordingSystem in place of the platform system for each test and restores the previous one
 * afterwards, so addresses are captured rather than opened. AboutBoxCount counts top-level
 * TAboutBox widgets, so an extra box would show up as a higher count.
 */
#include "about/about_box.h"

#include "about/model/about_text.h"
#include "mahjong/form1.h"
#include "mahjong/image_control.h"
#include "platform/system.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Stands in as the platform system: it keeps each requested URL in order and reports success for
// every one.
class RecordingSystem : public platform::System {
public:
    bool OpenUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<QUrl> opened;
};

// qobject_cast gives null for any other kind of top-level window, so only about boxes are counted.
int AboutBoxCount()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TAboutBox*>(w))
            ++count;
    return count;
}

// Sends a buttonless move straight to the widget. The global point is mapped from the local one so
// that both agree, and sendEvent delivers it at once, so the caller can check visibility right
// after.
void MoveMouse(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

class AboutBoxTest : public ::testing::Test {
protected:
    // SetSystem hands back the system that was in place, which is kept so that TearDown can put it
    // back.
    void SetUp() override { previous_ = platform::SetSystem(&system_); }
    void TearDown() override { platform::SetSystem(previous_); }

    RecordingSystem system_;
    platform::System* previous_ = nullptr;
    // A fresh form for each test, so no about box exists when a test starts.
    TForm1 form{StartOptions{}};
};

}  // namespace

TEST_F(AboutBoxTest, OneBoxHoweverOftenItIsAskedFor)
{
    EXPECT_EQ(AboutBoxCount(), 0);
    TAboutBox* first = TAboutBox::ShowFor(form);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible()) << "creating the box shows it";
    EXPECT_EQ(form.AboutBox.data(), first);
    EXPECT_EQ(TAboutBox::ShowFor(form), first);
    // Hiding keeps the box alive: the next ShowFor returns the same pointer and shows it again.
    TAboutBox::HideIfShown(form.AboutBox);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(TAboutBox::ShowFor(form), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(AboutBoxCount(), 1);
    TAboutBox::HideIfShown(nullptr);  // no box yet elsewhere: nothing happens
}

TEST_F(AboutBoxTest, GoesWithTheMainWindow)
{
    // QPointer clears itself when the box is deleted, which is how the check after the scope sees
    // that the box went with its form.
    QPointer<TAboutBox> box;
    {
        TForm1 other{StartOptions{}};
        box = TAboutBox::ShowFor(other);
        ASSERT_TRUE(box);
    }
    EXPECT_FALSE(box);
    EXPECT_EQ(AboutBoxCount(), 0);
}

TEST_F(AboutBoxTest, PointerNearLeftRightOrBottomEdgeHidesButNotTheTop)
{
    TAboutBox* box = TAboutBox::ShowFor(form);
    const int w = box->width(), h = box->height();
    // With both sides over 100, points such as w / 2 lie well clear of every edge band, so each
    // case tests one edge alone.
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shown again on each pass, because a case that hides leaves the box hidden for the next
        // one.
        TAboutBox::ShowFor(form);
        ASSERT_TRUE(box->isVisible());
        MoveMouse(box, c.at);
        EXPECT_EQ(box->isVisible(), !c.hides);
    }
}

TEST_F(AboutBoxTest, AnyKeyHides)
{
    // A letter, Escape, a function key and an arrow; the test expects each of them to hide the
    // box.
    for (const int key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_F1, Qt::Key_Left}) {
        SCOPED_TRACE(key);
        TAboutBox* box = TAboutBox::ShowFor(form);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        EXPECT_FALSE(box->isVisible());
    }
}

TEST_F(AboutBoxTest, LinkAndIconOpenTheSameMakerAddressOverHttps)
{
    TAboutBox* box = TAboutBox::ShowFor(form);
    // The caption is derived from the configured maker URL and carries no scheme.
    EXPECT_EQ(box->www->text(), MakerAddressCaption(QUORVEL_MAKER_URL));
    EXPECT_FALSE(box->www->text().contains("://"));

    const QPoint inLink = box->www->rect().center();
    // A press followed by a release on the link's middle makes a click, which must open exactly
    // one address.
    QMouseEvent press(QEvent::MouseButtonPress, inLink, box->www->mapToGlobal(inLink), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inLink, box->www->mapToGlobal(inLink), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box->www, &press);
    QApplication::sendEvent(box->www, &release);
    ASSERT_EQ(system_.opened.size(), 1u);

    const QPoint inIcon = box->ProgramIcon->rect().center();
    // A release alone on the icon is a single click and must open nothing.
    QMouseEvent single(QEvent::MouseButtonRelease, inIcon, box->ProgramIcon->mapToGlobal(inIcon), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box->ProgramIcon, &single);
    EXPECT_EQ(system_.opened.size(), 1u) << "a single click on the icon opens nothing";
    QMouseEvent twice(QEvent::MouseButtonDblClick, inIcon, box->ProgramIcon->mapToGlobal(inIcon), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->ProgramIcon, &twice);
    ASSERT_EQ(system_.opened.size(), 2u);

    // The link and the icon open one and the same address over https, and that address is derived
    // from the caption that is shown.
    EXPECT_EQ(system_.opened[0], system_.opened[1]);
    EXPECT_EQ(system_.opened[0].scheme(), "https");
    EXPECT_EQ(system_.opened[0].toString(), MakerAddressToOpen(MakerAddressCaption(QUORVEL_MAKER_URL)));
}

TEST_F(AboutBoxTest, LaidOutAnewAtEveryShowByTheWorkAreaHeight)
{
    // A known position and frame size give the placement checks at the end of the loop fixed
    // values to compare against.
    form.move(120, 80);
    form.FrameSize = 4;
    for (const int workHeight : {700, 1080}) {
        SCOPED_TRACE(workHeight);
        form.WorkHeight = workHeight;
        TAboutBox* box = TAboutBox::ShowFor(form);
        // AboutFontHeight gives the pixel height to aim for. The text's real line height may fall
        // short of it by up to 3 but may never exceed it.
        const int fontHeight = AboutFontHeight(workHeight);
        const QFontMetrics letter(box->Comments->font());
        EXPECT_LE(letter.height(), fontHeight);
        EXPECT_GE(letter.height(), fontHeight - 3);
        // One font height of margin at the top left; the width check below asks for the same
        // margin on the right.
        EXPECT_EQ(box->Comments->pos(), QPoint(fontHeight, fontHeight));
        // Twenty lines, the last of them the sign-off.
        EXPECT_EQ(box->Comments->text().split('\n').size(), 20);
        EXPECT_EQ(box->Comments->text().split('\n').last(), "Yours The Quorvel team");
        EXPECT_EQ(box->Label1->text(), AboutRightsNotice());
        EXPECT_GE(box->width(), 2 * fontHeight + box->Comments->width());
        // Everything lies inside the box.
        for (QWidget* part : {static_cast<QWidget*>(box->Comments), static_cast<QWidget*>(box->ProgramIcon),
                              static_cast<QWidget*>(box->Label1), static_cast<QWidget*>(box->www)})
            EXPECT_TRUE(box->rect().contains(part->geometry())) << part->geometry().x() << "," << part->geometry().y();
        // The icon: a third of the logo's height plus 4, 4 higher than wide.
        EXPECT_EQ(box->ProgramIcon->width(), form.Image1->height() / 3 + 4);
        // For example, a logo 300 high gives an icon 104 wide and 108 high.
        EXPECT_EQ(box->ProgramIcon->height(), box->ProgramIcon->width() + 4);
        EXPECT_EQ(box->palette().color(QPalette::Window), QColor(225, 255, 223));
        // 240 / 255 is about 0.941; the 0.01 allowance absorbs rounding in the platform's opacity.
        EXPECT_NEAR(box->windowOpacity(), 240.0 / 255.0, 0.01);
        EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
        // Over the main window's top-left corner.
        EXPECT_LE(std::abs(box->x() - form.frameGeometry().x()), form.FrameSize / 2 + 1);
        EXPECT_LE(std::abs(box->y() - form.geometry().y()), form.FrameSize / 2 + 1);
        // Hidden here so that the next pass's ShowFor lays the box out again for the new work
        // height.
        TAboutBox::HideIfShown(box);
    }
}
