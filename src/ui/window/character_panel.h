#pragma once
// The character panel below the board: the meaning or pinyin of a selected tile, fitted between
// the board and the window's bottom, or the pinyin of a removed pair centred at its own width.
#include <QLabel>

namespace quorvel {

class CharacterPanel : public QLabel {
    Q_OBJECT
public:
    // Where the panel may go: the window's size and logo width size its font, and it is centred in
    // the area between `areaTop` and `areaBottom` of a parent `areaWidth` wide.
    struct Area {
        int windowWidth = 0;
        int windowHeight = 0;
        int logoWidth = 0;
        int areaWidth = 0;
        int areaTop = 0;
        int areaBottom = 0;
    };

    explicit CharacterPanel(QWidget* parent = nullptr);

    // The faces a text may take: without a Chinese interface an ideograph asks for the hint face.
    void SetFaces(bool chineseUi, const QString& hintFace, const QString& kaitiFace);

    // Whether the next texts are pinyin to colour by tone, and the ground they lie on (the plate
    // behind them is dark when `darkGround`).
    void SetPinyinColours(bool on, bool darkGround);

    // An explanation: the font height starts from the window's height and shrinks until the text
    // fits; an empty text leaves the panel's font and place as they are.
    void Explain(const QString& text, const Area& area);
    // The pinyin of the pair just removed, in the hint face, centred below the board.
    void ShowRemovedPinyin(const QString& text, const Area& area);
    // The pinyin of the selected tile beside that tile (`tile` in the parent's coordinates), at
    // the size an explanation takes, kept within `bounds`: the eye need not leave the tile.
    void ShowBeside(const QString& text, const Area& area, const QRect& tile, const QRect& bounds);

private:
    void ShowText(const QString& text);
    // The font an explanation of `text` takes in `area`.
    QFont ExplanationFont(const QString& text, const Area& area, int* width = nullptr) const;

    bool pinyinColours_ = false;
    bool darkGround_ = false;
    bool chineseUi_ = false;
    QString hintFace_;
    QString kaitiFace_;
};

}  // namespace quorvel
