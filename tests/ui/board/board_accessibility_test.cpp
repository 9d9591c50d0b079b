// The board through Qt's accessibility interfaces, as a screen reader sees it: one child per
// visible tile with its name and states, and the events Qt hands a reader on a selection, a
// removal, a cleared and a blocked board.
#include "board_fixture.h"

#include "core/board/slot_focus.h"
#include "ui/board/board_accessible.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace quorvel::test {
namespace {

// What a screen reader hears: every event Qt passes to its update handler, with the name of the
// tile it is about, or the board's description for the board's own events.
struct HeardEvent {
    // The event's kind, as Qt reports it.
    QAccessible::Event type;
    // The text of the interface the event is about, or empty when the event has none.
    QString about;
};

// The update handler is a plain function with no context, so it reaches the test's list through
// this pointer. While the pointer is null, events are dropped.
std::vector<HeardEvent>* heardEvents = nullptr;

void HearEvent(QAccessibleEvent* event)
{
    if (!heardEvents)
        return;
    QAccessibleInterface* about = event->accessibleInterface();
    QString text;
    // For a description change the board's description is recorded; for any other event, the name
    // of the object the event concerns.
    if (about)
        text = about->text(event->type() == QAccessible::DescriptionChanged ? QAccessible::Description : QAccessible::Name);
    heardEvents->push_back({event->type(), text});
}

class BoardAccessibility : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // The offscreen platform has no screen reader to switch the bridge on; the test does, as
        // a reader connecting would, so that Qt hands every event to the handler below.
        bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(bridge, nullptr);
        // Activating the bridge makes QAccessible::isActive true, without which Qt does not pass
        // events to the update handler.
        bridge->setActive(true);
        ASSERT_TRUE(QAccessible::isActive());
        // The list is pointed to before the handler goes in, so the handler never runs against a
        // stale pointer.
        heardEvents = &events;
        // installUpdateHandler returns the handler it replaces, which TearDown puts back.
        previousHandler = QAccessible::installUpdateHandler(HearEvent);
        board.show();
        face = QAccessible::queryAccessibleInterface(&board);
        ASSERT_NE(face, nullptr);
    }
    void TearDown() override
    {
        // TearDown undoes SetUp in reverse order. The bridge is switched off only when SetUp got
        // one, since a failed assertion there can leave it null.
        QAccessible::installUpdateHandler(previousHandler);
        heardEvents = nullptr;
        if (bridge)
            bridge->setActive(false);
        BoardTest::TearDown();
    }

    // The child whose name starts with `slot`'s character and sits where the slot does, or null.
    QAccessibleInterface* ChildFor(int slot)
    {
        // Finds a child by its screen rectangle. slotRect is in board coordinates, so its top left
        // is mapped to global coordinates before the comparison with the child's rect.
        for (int k = 0; k < face->childCount(); ++k) {
            QAccessibleInterface* child = face->child(k);
            if (child && child->rect() == QRect(board.mapToGlobal(board.slotRect(slot).topLeft()), board.slotRect(slot).size()))
                return child;
        }
        return nullptr;
    }
    QString Expected(int slot, const char* tail)
    {
        const int n = model.CharNumber(slot);
        // %2 appears twice, so the number fills both the pin and the meaning. A tile with number 5
        // and the tail "; free" gives "<char>, pin 5, meaning 5; free".
        return QStringLiteral("%1, pin %2, meaning %2%3").arg(model.SlotChar(slot)).arg(n).arg(QLatin1String(tail));
    }
    bool HeardOf(QAccessible::Event type, const QString& nameStart)
    {
        return std::any_of(events.begin(), events.end(), [&](const HeardEvent& e) {
            // Matches by prefix, so Expected(slot, "") finds the tile whatever state words follow
            // its name.
            return e.type == type && e.about.startsWith(nameStart);
        });
    }
    bool HeardDescription(const QString& text)
    {
        return std::any_of(events.begin(), events.end(), [&](const HeardEvent& e) {
            // Matches the whole description, unlike HeardOf.
            return e.type == QAccessible::DescriptionChanged && e.about == text;
        });
    }

    std::vector<HeardEvent> events;
    QAccessibleInterface* face = nullptr;
    QPlatformAccessibility* bridge = nullptr;
    QAccessible::UpdateHandler previousHandler = nullptr;
};

TEST_F(BoardAccessibility, OneChildPerVisibleTileWithItsNameAndStates)
{
    EXPECT_EQ(face->role(), QAccessible::List);
    // 144 tiles, 60 of them under another.
    EXPECT_EQ(face->childCount(), 84);
    QAccessibleInterface* first = ChildFor(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(QAccessible::Name), Expected(0, "; free"));
    EXPECT_EQ(first->parent(), face);
    // The first tile in slot order is also the first child.
    EXPECT_EQ(face->indexOfChild(first), 0);
    EXPECT_FALSE(first->state().disabled);
    EXPECT_FALSE(first->state().selected);

    QAccessibleInterface* blocked = ChildFor(1);
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->text(QAccessible::Name), Expected(1, "; blocked"));
    EXPECT_TRUE(blocked->state().disabled);
    // Slot 13 lies under another tile, so it has no child.
    EXPECT_EQ(ChildFor(13), nullptr) << "a covered tile is no child";
    // childAt takes screen coordinates, the same ones that rect returns.
    EXPECT_EQ(face->childAt(first->rect().center().x(), first->rect().center().y()), first);
}

TEST_F(BoardAccessibility, APinyinTileIsNamedByItsPinyinAndItsCharacter)
{
    // Each character its own main reading, as a deal of such pairs needs.
    TextLines pinyin;
    for (int i = 0; i < lists.CharPinyin.size(); ++i)
        pinyin << QStringLiteral("pin%1").arg(i + 1);
    // Every character gets its own reading "pin1", "pin2" and so on, so each pinyin tile pairs
    // with one character only.
    lists.CharPinyin = pinyin;
    model.SetPairRule(PairRule::CharacterAndPinyin);
    // The redeal under the new rule must succeed; if it fails, the panel text says why.
    ASSERT_TRUE(model.Deal()) << model.panelText().toStdString();
    int pinyinSlots = 0, characterSlots = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        QAccessibleInterface* child = ChildFor(slot);
        if (!child)
            continue;
        const int n = model.CharNumber(slot);
        const QString state = IsSlotFree(model.board(), slot) ? QStringLiteral("; free") : QStringLiteral("; blocked");
        // A pinyin tile's name leads with its pinyin, while a character tile leads with its
        // character.
        if (model.SlotKind(slot) == TileKind::Pinyin) {
            ++pinyinSlots;
            EXPECT_EQ(child->text(QAccessible::Name),
                      QStringLiteral("pin%1, the pinyin of %2, meaning %1").arg(n).arg(model.SlotChar(slot)) + state);
        } else {
            ++characterSlots;
            EXPECT_EQ(child->text(QAccessible::Name),
                      QStringLiteral("%1, pin%2, meaning %2").arg(model.SlotChar(slot)).arg(n) + state);
        }
    }
    // The deal must put both kinds among the visible tiles, or the naming checks above would prove
    // nothing for one kind.
    EXPECT_GT(pinyinSlots, 0);
    EXPECT_GT(characterSlots, 0);
}

TEST_F(BoardAccessibility, FocusAndSelectionAreStatesAndEvents)
{
    // The board can take keyboard focus only once its window is active.
    board.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    board.setFocus();
    ASSERT_TRUE(board.hasFocus());
    QAccessibleInterface* first = ChildFor(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(face->focusChild(), first);
    EXPECT_TRUE(first->state().focused);

    // Cleared so that only events caused by the key press are checked.
    events.clear();
    // Return selects the focused tile. A reader should then get a Selection event, a StateChanged
    // event and a new board description beginning "Selected: ".
    QTest::keyClick(&board, Qt::Key_Return);
    EXPECT_TRUE(first->state().selected);
    EXPECT_EQ(first->text(QAccessible::Name), Expected(0, "; free; selected"));
    EXPECT_TRUE(HeardOf(QAccessible::Selection, Expected(0, "")));
    EXPECT_TRUE(HeardOf(QAccessible::StateChanged, Expected(0, "")));
    EXPECT_TRUE(HeardDescription(QStringLiteral("Selected: ") + Expected(0, "; free; selected")));

    events.clear();
    // Right moves the focus ring from the first tile to the next one, slot 1.
    QTest::keyClick(&board, Qt::Key_Right);
    EXPECT_TRUE(HeardOf(QAccessible::Focus, Expected(1, ""))) << "the ring's move is heard";
    EXPECT_EQ(face->focusChild(), ChildFor(1));
}

TEST_F(BoardAccessibility, ARemovedPairLeavesTheTreeAndIsAnnounced)
{
    // The solver's first pair is a legal move on the fresh deal.
    const std::pair<int, int> pair = ClearingMoves().front();
    // Taken before the clicks, while both tiles are still on the board.
    const QString firstName = Expected(pair.first, "");
    QAccessibleInterface* removed = ChildFor(pair.first);
    ASSERT_NE(removed, nullptr);
    const QString matchChar = model.SlotChar(pair.second);
    events.clear();
    RemoveByClicks(pair);
    // The interface that existed before the removal becomes invalid, and neither slot has a child
    // any more.
    EXPECT_FALSE(removed->isValid());
    EXPECT_EQ(ChildFor(pair.first), nullptr);
    EXPECT_EQ(ChildFor(pair.second), nullptr);
    int uncovered = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        uncovered += IsSlotVisible(model.board().Gone, slot);
    EXPECT_EQ(face->childCount(), uncovered);
    EXPECT_TRUE(HeardOf(QAccessible::ObjectReorder, QString()));
    // 144 tiles less the removed pair leaves 142.
    EXPECT_TRUE(HeardDescription(QStringLiteral("Pair removed: %1, pin %2. 142 tiles left.")
                                     .arg(matchChar)
                                     .arg(model.CharNumber(pair.second))));
}

TEST_F(BoardAccessibility, ClearedAndBlockedBoardsAreAnnounced)
{
    // The whole solution is played through the model directly, each tile pointed at before it is
    // clicked.
    for (const auto& pair : ClearingMoves()) {
        model.PointerEntered(pair.first);
        model.Click(pair.first);
        model.PointerEntered(pair.second);
        model.Click(pair.second);
    }
    ASSERT_EQ(model.outcome(), GameModel::Outcome::Cleared);
    EXPECT_TRUE(HeardDescription(BoardAnnouncer::ClearedText()));
    EXPECT_EQ(face->text(QAccessible::Description), BoardAnnouncer::ClearedText());
    // A cleared board has no children.
    EXPECT_EQ(face->childCount(), 0);

    // A player who always takes the last free pair in slot order blocks some deal soon.
    bool blocked = false;
    // Up to 20 deals are played until one ends blocked.
    for (int deal = 0; deal < 20 && !blocked; ++deal) {
        ASSERT_TRUE(model.Deal());
        events.clear();
        while (model.outcome() == GameModel::Outcome::Playing) {
            // Since a and b both run upward, this ends holding the last free matching pair in slot
            // order.
            std::pair<int, int> last{-1, -1};
            for (int a = 0; a < kSlotCount; ++a)
                for (int b = a + 1; b < kSlotCount; ++b)
                    if (!model.IsGone(a) && !model.IsGone(b) && model.SlotChar(a) == model.SlotChar(b) &&
                        IsSlotFree(model.board(), a) && IsSlotFree(model.board(), b))
                        last = {a, b};
            // No free pair is left, so the loop stops even though the outcome has not moved past
            // Playing.
            if (last.first < 0)
                break;
            for (int slot : {last.first, last.second}) {
                model.PointerEntered(slot);
                model.Click(slot);
            }
        }
        blocked = model.outcome() == GameModel::Outcome::Blocked;
    }
    ASSERT_TRUE(blocked);
    EXPECT_TRUE(HeardDescription(BoardAnnouncer::BlockedText()));
    // Besides the description, the block must also be announced as an Alert event.
    EXPECT_TRUE(HeardOf(QAccessible::Alert, QString())) << "an alert, for readers that only speak those";
}

}  // namespace
}  // namespace quorvel::test
