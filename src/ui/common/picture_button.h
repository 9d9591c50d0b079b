#pragma once
// A picture the player clicks: the logo and the toolbar buttons. It shows the pointing hand, so
// the player sees at once that it is a button; Tab reaches it and Enter or Space press it.
#include <QPixmap>
#include <QWidget>

namespace quorvel {

class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    // Drawn stretched to the button's size.
    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }

signals:
    // A left press and release, both on the button.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap picture_;
    mutable QPixmap scaled_;  // the picture at the size and pixel ratio it was last drawn
    bool pressed_ = false;
};

}  // namespace quorvel
