#pragma once
// A picture on the board that reacts to the mouse: the toolbar buttons, the logo, the tiles.
#include <QLabel>
#include <QPixmap>

namespace quorvel {

class ImageControl : public QLabel {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    // The picture, stretched to the control's size when `stretch` is on.
    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }
    void SetStretch(bool on) { stretch_ = on; update(); }

    int Tag = 0;  // free state the game keeps on a control

signals:
    void Clicked();
    void MouseEntered();
    void MouseLeft();
    void MousePressed(Qt::MouseButton button, QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap StretchedPicture() const;

    QPixmap picture_;
    bool stretch_ = true;
    bool pressed_ = false;
};

}  // namespace quorvel
