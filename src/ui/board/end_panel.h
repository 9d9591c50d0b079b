#pragma once
// The panel an emptied board shows under its rewards: how the board ended (the game's time and
// the characters it collected, or that the demonstration cleared it) and a "New game" button.
#include <QWidget>

class QLabel;
class QPushButton;

namespace quorvel {

class EndPanel : public QWidget {
    Q_OBJECT
public:
    explicit EndPanel(QWidget* parent = nullptr);

    // Shows `text` (hidden when empty) at a font `fontHeight` pixels high, centred in `area`'s
    // width with its top at `top`.
    void Show(const QString& text, int fontHeight, const QRect& area, int top);

    QString text() const;
    QPushButton* newGameButton() const { return newGame_; }

signals:
    void newGameRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* text_ = nullptr;
    QPushButton* newGame_ = nullptr;
};

}  // namespace quorvel
