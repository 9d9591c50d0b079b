#pragma once
// The best time as a vertical strip beside the board, reading upwards, in the character panel's
// colour. A text of fewer than 9 characters holds no best time: the strip is hidden then.
#include <QColor>
#include <QWidget>

namespace quorvel {

class BestTimeStrip : public QWidget {
    Q_OBJECT
public:
    explicit BestTimeStrip(QWidget* parent = nullptr);

    // Shows `text` in `colour` at `fontHeight` pixels; the strip becomes exactly as long as the text
    // and as wide as the font's line height.
    void Show(const QString& text, const QColor& colour, int fontHeight);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor colour_;
};

}  // namespace quorvel
