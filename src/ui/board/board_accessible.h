#pragma once
// The board for a screen reader: one accessible child per visible tile, named by its character,
// pinyin and meaning and whether it is free and selected, and announcements of what the play
// changes (a selection, a removed pair, a cleared or blocked board).
#include <QAccessibleWidget>
#include <QHash>
#include <QObject>
#include <QString>
#include <utility>

namespace quorvel {

class BoardWidget;
class GameModel;

// "中, zhōng, middle; free" or "...; blocked", with "; selected" after a selected tile's and
// "; hinted" after the tiles of a lit hint.
QString TileAccessibleName(const GameModel& model, int slot);

// Installs the factory that gives every BoardWidget its accessible interface; once per program.
void InstallBoardAccessibility();

class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(BoardWidget* board);
    ~BoardAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;

    // The tile's own interface, made once and kept while the board lives; null off the board.
    QAccessibleInterface* Tile(int slot) const;
    BoardWidget* board() const;

private:
    mutable QHash<int, QAccessible::Id> tiles_;
};

// Follows the model and tells the accessibility layer what a player without sight needs to hear.
// The last announcement is the board's accessible description.
class BoardAnnouncer : public QObject {
    Q_OBJECT
public:
    BoardAnnouncer(BoardWidget& board, const GameModel& model);
    const QString& lastAnnouncement() const { return announcement_; }

    static QString ClearedText();
    static QString BlockedText();
    static QString PausedText();
    static QString ResumedText();
    static QString HintText(const QString& tile);
    static QString DroppedText(const QString& tile);

private:
    void SlotsChanged();
    void PausedChanged();
    std::pair<int, int> HintSlots() const;  // {-1, -1} when no hint is lit
    void Announce(const QString& text);
    void TileEvent(int slot, QAccessible::Event type);
    void BoardEvent(QAccessible::Event type);

    BoardWidget& board_;
    const GameModel& model_;
    QString announcement_;
    int selected_ = -1;
    int focus_ = -1;
    int outcome_ = 0;  // GameModel::Outcome as last heard
    std::pair<int, int> hint_{-1, -1};
};

}  // namespace quorvel
