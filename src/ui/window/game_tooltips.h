#pragma once
// The game's own tooltips: the standard tooltip in a Chinese face, three points larger, so that
// the pinyin and characters of the tile hints read well on systems without a Chinese interface.
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;

namespace quorvel {

class BoardWidget;
class GameModel;

// HintFace when there is one, else KaitiFace.
QString TooltipFace(const QString& hintFace, const QString& kaitiFace);
// The standard tooltip font turned into the game's: the face above, 3 points larger.
QFont TooltipFont(const QFont& standard, const QString& hintFace, const QString& kaitiFace);

// The end of start-up: every tooltip of the application takes the game's font when the system's
// interface is not Chinese; otherwise the standard tooltip stays. Returns whether it changed.
bool InstallGameTooltips(bool chineseUi, const QString& hintFace, const QString& kaitiFace);

// Where a tip of `tip` size goes beside the tile at `tile` (both on the screen): right of the tile,
// or left of it when the screen ends, level with the tile's middle and kept on the screen. It
// never covers the tile's face unless the screen has no room on either side.
QPoint PinyinTipPlace(const QRect& tile, QSize tip, const QRect& screen);

// The pinyin tip of the board's tiles. In a game for learners it is the key information: it is
// drawn at least as large as the level line and beside the tile, so the character stays in view.
// It answers the board's tooltip requests itself and goes when the pointer leaves the tile, a
// button is pressed or the tile leaves the board.
class PinyinTips : public QObject {
    Q_OBJECT
public:
    PinyinTips(BoardWidget& board, const GameModel& model);
    ~PinyinTips() override;

    // The tooltip font at `pixelHeight`; the window gives the level line's height after a layout.
    void SetTextHeight(int pixelHeight);
    // The slot whose tip shows, -1 for none.
    int shownSlot() const { return shownSlot_; }
    QLabel* label() const { return label_; }

    void Show(int slot);
    void Hide();
    // Pinyin tips in tone colours (a "Traditional" hint, a character, stays as it is).
    void SetToneColours(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BoardWidget& board_;
    const GameModel& model_;
    QLabel* label_ = nullptr;
    int shownSlot_ = -1;
    bool toneColours_ = false;
};

}  // namespace quorvel
