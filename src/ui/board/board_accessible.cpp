/*
 * A factory installed once gives each BoardWidget a BoardAccessible, which exposes the visible
 * tiles as children in slot order. Each tile's interface is made on first request, registered with
 * Qt, and its id kept in tiles_ until the board's interface deletes it. Tile interfaces hold only
 * a guarded pointer to the board and read everything from the model on each query. BoardAnnouncer,
 * a child object of the board, remembers the last selection, focus, hint and outcome, compares
 * them with the model on each change, sends events for the tiles concerned, and keeps its last
 * announcement as the board's description.
 */
#include "ui/board/board_accessible.h"

#include "core/board/slot_focus.h"
#include "core/game/game_model.h"
#include "ui/board/board_widget.h"

#include <QWidget>
#include <QWindow>

namespace quorvel {

namespace {
bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

// One tile of the board. It owns nothing: the board's interface finds the model through its widget.
class TileAccessible : public QAccessibleInterface {
public:
    TileAccessible(BoardWidget* board, int slot) : board_(board), slot_(slot) {}

    // A tile stops being valid once the board widget is gone or the tile is removed or covered.
    bool isValid() const override { return board_ && IsSlotVisible(board_->model().board().Gone, slot_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override { return {}; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The board's interface comes from the factory below, through Qt's cache.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(board_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!board_ || t != QAccessible::Name)
            return {};
        return TileAccessibleName(board_->model(), slot_);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!board_)
            return {};
        const QRect place = board_->slotRect(slot_);
        // The slot's place is board-local; accessibility rectangles are in screen coordinates.
        return QRect(board_->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // An invalid tile reports only that it is invisible.
        if (!board_ || !isValid()) {
            state.invisible = true;
            return state;
        }
        const GameModel& model = board_->model();
        state.focusable = true;
        state.selectable = true;
        // Focused only while the board widget itself has keyboard focus and the model's ring is on
        // this slot.
        state.focused = board_->hasFocus() && model.focusSlot() == slot_;
        state.selected = model.selectedSlot() == slot_;
        // A blocked tile takes no click, so it reads as disabled.
        state.disabled = !IsSlotFree(model.board(), slot_);
        return state;
    }

private:
    QPointer<BoardWidget> board_;
    int slot_;
};

QAccessibleInterface* BoardFactory(const QString& className, QObject* object)
{
    // Qt calls the factory with the class name from the metaobject, namespace included; any other
    // class gets null and falls to the other factories.
    if (className == QLatin1String("quorvel::BoardWidget") && object && object->isWidgetType())
        return new BoardAccessible(static_cast<BoardWidget*>(object));
    return nullptr;
}
}  // namespace

QString TileAccessibleName(const GameModel& model, int slot)
{
    // Out of range or removed slots have no name.
    if (!IsSlot(slot) || model.IsGone(slot))
        return {};
    // A pinyin tile is named by what it shows, so that a player who cannot see it still knows
    // which kind of tile it is: under character and pinyin pairs two of one kind never match.
    const QString character(model.SlotChar(slot));
    const QString pinyin = model.SlotPinyin(slot).trimmed();
    QStringList parts;
    // A pinyin tile reads "zhōng, the pinyin of 中, middle", a character tile "中, zhōng, middle".
    if (model.SlotKind(slot) == TileKind::Pinyin)
        parts << pinyin << QStringLiteral("the pinyin of ") + character;
    else
        parts << character << pinyin;
    parts << model.SlotMeaning(slot).trimmed();
    // Drops empty pinyin or meaning, so no ", , " appears in the name.
    parts.removeAll(QString());
    QString name = parts.join(QStringLiteral(", "));
    name += IsSlotFree(model.board(), slot) ? QStringLiteral("; free") : QStringLiteral("; blocked");
    if (model.selectedSlot() == slot)
        name += QStringLiteral("; selected");
    const auto hint = model.hintPair();
    if (hint && (hint->first == slot || hint->second == slot))
        name += QStringLiteral("; hinted");
    return name;
}

void InstallBoardAccessibility()
{
    // A function-local static runs its initializer only once, so repeated calls install the
    // factory one time.
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

BoardAccessible::BoardAccessible(BoardWidget* board) : QAccessibleWidget(board, QAccessible::List) {}

BoardAccessible::~BoardAccessible()
{
    // The tile interfaces were registered with Qt, which owns them; they are deleted by id with
    // the board's interface.
    for (QAccessible::Id id : std::as_const(tiles_))
        QAccessible::deleteAccessibleInterface(id);
}

BoardWidget* BoardAccessible::board() const { return static_cast<BoardWidget*>(widget()); }

QAccessibleInterface* BoardAccessible::Tile(int slot) const
{
    if (!IsSlot(slot))
        return nullptr;
    // A tile made before is found by its id, so each slot has one interface; tiles_ is mutable so
    // this const getter can fill it.
    const auto found = tiles_.constFind(slot);
    if (found != tiles_.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* tile = new TileAccessible(board(), slot);
    // Registering hands the interface to Qt's registry and gives the id kept for lookup and
    // deletion.
    tiles_.insert(slot, QAccessible::registerAccessibleInterface(tile));
    return tile;
}

// The children are the visible tiles in slot order; a removed or covered tile is no child.
int BoardAccessible::childCount() const
{
    const GoneSlots& gone = board()->model().board().Gone;
    int count = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        count += IsSlotVisible(gone, slot);
    return count;
}

QAccessibleInterface* BoardAccessible::child(int index) const
{
    const GoneSlots& gone = board()->model().board().Gone;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (IsSlotVisible(gone, slot) && index-- == 0)
            return Tile(slot);
    return nullptr;
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const GoneSlots& gone = board()->model().board().Gone;
    int index = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!IsSlotVisible(gone, slot))
            continue;
        // A tile never made cannot be the child asked about; the index still counts it.
        const auto found = tiles_.constFind(slot);
        if (found != tiles_.constEnd() && QAccessible::accessibleInterface(*found) == child)
            return index;
        ++index;
    }
    return -1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const
{
    // The reader's point is global; SlotAt works in board coordinates and answers outside the slot
    // range where no tile is.
    const int slot = board()->SlotAt(board()->mapFromGlobal(QPoint(x, y)));
    return IsSlot(slot) ? Tile(slot) : nullptr;
}

// While the game is paused the board is covered: the focus is on the board itself.
QAccessibleInterface* BoardAccessible::focusChild() const
{
    const int slot = board()->model().focusSlot();
    return board()->hasFocus() && !board()->model().paused() && IsSlotVisible(board()->model().board().Gone, slot) ? Tile(slot) : nullptr;
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && board()->model().paused())
        return QAccessibleWidget::text(t) + QStringLiteral(" (paused)");
    if (t == QAccessible::Description) {
        // The announcer is found as the board's child object; with nothing announced yet the
        // default description stands.
        const auto* announcer = board()->findChild<BoardAnnouncer*>();
        if (announcer && !announcer->lastAnnouncement().isEmpty())
            return announcer->lastAnnouncement();
    }
    return QAccessibleWidget::text(t);
}

// ---- announcements ----

QString BoardAnnouncer::ClearedText() { return QStringLiteral("The board is cleared."); }

QString BoardAnnouncer::BlockedText() { return QStringLiteral("No pair is left: the board is blocked."); }

QString BoardAnnouncer::PausedText()
{
    return QStringLiteral("Paused: the board is covered and the clock stopped. P or a click goes on.");
}

QString BoardAnnouncer::ResumedText() { return QStringLiteral("The game goes on."); }

QString BoardAnnouncer::HintText(const QString& tile)
{
    return QStringLiteral("Hint: two free tiles of %1 are lit.").arg(tile);
}

QString BoardAnnouncer::DroppedText(const QString& tile) { return QStringLiteral("Dropped: ") + tile; }

BoardAnnouncer::BoardAnnouncer(BoardWidget& board, const GameModel& model)
    : QObject(&board), board_(board), model_(model)
{
    connect(&model_, &GameModel::slotsChanged, this, &BoardAnnouncer::SlotsChanged);
    // A new deal resets the remembered state so the first change is not compared with the previous
    // board, and the children are reported as reordered wholesale.
    connect(&model_, &GameModel::boardDealt, this, [this] {
        selected_ = model_.selectedSlot();
        focus_ = model_.focusSlot();
        outcome_ = int(model_.outcome());
        hint_ = HintSlots();
        BoardEvent(QAccessible::ObjectReorder);
    });
    connect(&model_, &GameModel::pausedChanged, this, &BoardAnnouncer::PausedChanged);
    // The end of a board is said after the pair that ended it.
}

void BoardAnnouncer::BoardEvent(QAccessible::Event type)
{
    // Nothing is sent while no assistive client is listening.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&board_, type);
    QAccessible::updateAccessibility(&event);
}

void BoardAnnouncer::TileEvent(int slot, QAccessible::Event type)
{
    // The tiles' interfaces are made only for a reader that listens.
    if (!QAccessible::isActive())
        return;
    // The interface for the board is the BoardAccessible the factory made.
    auto* board = static_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&board_));
    QAccessibleInterface* tile = board ? board->Tile(slot) : nullptr;
    if (!tile)
        return;
    if (type == QAccessible::StateChanged) {
        // One state-change event with the selected bit serves both a tile gaining and losing the
        // selection; the reader asks the new state.
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(tile, changed);
        QAccessible::updateAccessibility(&event);
        return;
    }
    QAccessibleEvent event(tile, type);
    QAccessible::updateAccessibility(&event);
}

std::pair<int, int> BoardAnnouncer::HintSlots() const
{
    const auto hint = model_.hintPair();
    // The {-1, -1} pair fails IsSlot, so callers skip it.
    return hint ? *hint : std::pair<int, int>{-1, -1};
}

// The cover goes on: the board itself takes the reader's focus and says why; taken off, the
// focus goes back to the tile under the ring.
void BoardAnnouncer::PausedChanged()
{
    // The board's name gains or loses " (paused)".
    BoardEvent(QAccessible::NameChanged);
    const bool paused = model_.paused();
    if (board_.hasFocus()) {
        // With the ring's tile gone there is no tile to focus, so the board takes the focus.
        if (paused || !IsSlotVisible(model_.board().Gone, model_.focusSlot()))
            BoardEvent(QAccessible::Focus);
        else
            TileEvent(model_.focusSlot(), QAccessible::Focus);
    }
    Announce(paused ? PausedText() : ResumedText());
}

void BoardAnnouncer::SlotsChanged()
{
    const int selected = model_.selectedSlot();
    const int focus = model_.focusSlot();
    // Each exchange stores the new value and returns the one heard last time.
    const int wasSelected = std::exchange(selected_, selected);
    const int hadFocus = std::exchange(focus_, focus);
    // A removed pair: the selected tile left with its match.
    if (IsSlot(wasSelected) && model_.IsGone(wasSelected)) {
        const QVector<std::int32_t>& history = model_.MoveHistory();
        // The last history entry is the match when it is not the selected tile. The count takes
        // one history entry per removed tile: after the first pair the size is 2 and kSlotCount
        // minus 2 tiles are left.
        if (history.size() >= 2 && history.last() != wasSelected) {
            const int match = history.last();
            TileEvent(wasSelected, QAccessible::ObjectHide);
            TileEvent(match, QAccessible::ObjectHide);
            BoardEvent(QAccessible::ObjectReorder);
            Announce(QStringLiteral("Pair removed: %1, %2. %3 tiles left.")
                         .arg(model_.SlotChar(match))
                         .arg(model_.SlotPinyin(match).trimmed())
                         .arg(kSlotCount - history.size()));
        }
    }
    // A tile's name says whether it is selected: the reader hears the change of the tile it is on.
    if (selected != wasSelected) {
        // An old selection still on the board was dropped or replaced; the drop is only said when
        // nothing new is selected, and a removed one was already said as a pair.
        if (IsSlot(wasSelected) && !model_.IsGone(wasSelected)) {
            TileEvent(wasSelected, QAccessible::StateChanged);
            TileEvent(wasSelected, QAccessible::NameChanged);
            if (!IsSlot(selected))
                Announce(DroppedText(TileAccessibleName(model_, wasSelected)));
        }
        if (IsSlot(selected)) {
            TileEvent(selected, QAccessible::StateChanged);
            TileEvent(selected, QAccessible::Selection);
            TileEvent(selected, QAccessible::NameChanged);
            Announce(QStringLiteral("Selected: ") + TileAccessibleName(model_, selected));
        }
    }
    // The ring's move: the focus and the name of the tile it reached, and no other tile's name.
    if (focus != hadFocus && IsSlot(focus) && board_.hasFocus() && !model_.paused()) {
        TileEvent(focus, QAccessible::Focus);
        TileEvent(focus, QAccessible::NameChanged);
    }
    // A lit hint: both tiles' names say so, and the board says which character it is.
    const std::pair<int, int> hint = HintSlots();
    const std::pair<int, int> hadHint = std::exchange(hint_, hint);
    if (hint != hadHint) {
        // Both the old and new hint tiles change name as "; hinted" comes or goes; removed tiles
        // are skipped.
        for (int slot : {hadHint.first, hadHint.second, hint.first, hint.second})
            if (IsSlot(slot) && !model_.IsGone(slot))
                TileEvent(slot, QAccessible::NameChanged);
        // Only a newly lit hint is spoken, not one put out.
        if (IsSlot(hint.first))
            Announce(HintText(TileAccessibleName(model_, hint.first)));
    }
    const int outcome = int(model_.outcome());
    // The outcome is said once, when it changes, and after the pair above, so the pair is heard
    // first.
    if (std::exchange(outcome_, outcome) != outcome) {
        if (model_.outcome() == GameModel::Outcome::Cleared)
            Announce(ClearedText());
        else if (model_.outcome() == GameModel::Outcome::Blocked)
            Announce(BlockedText());
    }
}

void BoardAnnouncer::Announce(const QString& text)
{
    // Stored before the events so a reader asking for the description hears the new text.
    announcement_ = text;
    BoardEvent(QAccessible::DescriptionChanged);
    BoardEvent(QAccessible::Alert);
}

}  // namespace quorvel
