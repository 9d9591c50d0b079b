// The record window without a mouse: Escape and F3 (which opened it) go back to the game, and
// every place Tab reaches has a name a screen reader can say.
#include "protocol_fixture.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTest>

using namespace quorvel;
using namespace quorvel::test;

namespace {

class ProtocolKeysTest : public ProtocolFixture {};

TEST_F(ProtocolKeysTest, EscapeAndF3GoHomeFromBothViews)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F3}) {
        for (bool grid : {false, true}) {
            SCOPED_TRACE(QKeySequence(key).toString().toStdString());
            SCOPED_TRACE(grid ? "grid" : "chart");
            ProtocolWindow* protocol = Open();
            QWidget* target = protocol;
            if (grid) {
                protocol->ShowGridView();
                target = protocol->grid();
            }
            events.clear();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            EXPECT_EQ(events, QStringList{"home"});
            EXPECT_FALSE(protocol->isVisible());
        }
    }
    // Other keys stay in the window.
    ProtocolWindow* protocol = Open();
    events.clear();
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(protocol, &a);
    EXPECT_FALSE(events.contains("home"));
    EXPECT_TRUE(protocol->isVisible());
}

TEST_F(ProtocolKeysTest, EveryTabStopHasANameAndTheButtonsAreButtons)
{
    ProtocolWindow* protocol = Open();
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid" : "chart");
        if (grid)
            protocol->ShowGridView();
        int stops = 0;
        for (QWidget* widget : protocol->findChildren<QWidget*>()) {
            // A widget with a focus proxy hands Tab on to it (a view's viewport to its view).
            if (!widget->isVisibleTo(protocol) || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
                continue;
            ++stops;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << widget->metaObject()->className() << " in " << widget->parentWidget()->metaObject()->className();
        }
        EXPECT_GE(stops, 3) << "the logo, Go Home and the other view's button at least";
    }
    for (PictureButton* button :
         {protocol->logo(), protocol->goHomeButton(), protocol->recordButton(), protocol->gridViewButton()}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        EXPECT_EQ(face->role(), QAccessible::Button) << face->text(QAccessible::Name).toStdString();
    }
    // The reader's press is the player's click.
    events.clear();
    QAccessibleInterface* goHome = QAccessible::queryAccessibleInterface(protocol->goHomeButton());
    ASSERT_NE(goHome->actionInterface(), nullptr);
    goHome->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(events, QStringList{"home"});
}

}  // namespace
