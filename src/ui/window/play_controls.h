#pragma once
// The hint and pause buttons of the toolbar with their keys (H, P), the timer that puts a hinted
// pair out again, and the window's commands held back while the game is paused, so that their
// keys reach the cover and end the pause.
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QTimer>

class QAction;
class QWidget;

namespace quorvel {

class GameModel;
class PictureButton;

class PlayControls : public QObject {
    Q_OBJECT
public:
    // The buttons are made in `toolbarParent`, the actions added to `window`.
    PlayControls(GameModel& game, QWidget& window, QWidget& toolbarParent);

    PictureButton* hintButton() const { return hintButton_; }
    PictureButton* pauseButton() const { return pauseButton_; }
    QAction* hintAction() const { return hintAction_; }
    QAction* pauseAction() const { return pauseAction_; }
    QTimer& hintTimer() { return hintTimer_; }

    // The two buttons stand left of the redo button, in its row and at its size and spacing; in a
    // window too narrow for that beside `keepClear` (the rounds label as it stands now) they stand
    // under it instead. The window places them again whenever that label changes.
    void Place(const QRect& redoButton, const QRect& withdrawButton, const QRect& keepClear);
    // Commands that wait while the game is paused; their keys then end the pause.
    void HoldWhilePaused(const QList<QAction*>& commands);

    // The pictures, drawn for any size: a lit bulb's question mark and two bars.
    static QPixmap HintPicture(int size);
    static QPixmap PausePicture(int size);

private:
    void PausedChanged();

    GameModel& game_;
    PictureButton* hintButton_ = nullptr;
    PictureButton* pauseButton_ = nullptr;
    QAction* hintAction_ = nullptr;
    QAction* pauseAction_ = nullptr;
    QTimer hintTimer_;
    QList<QAction*> held_;
};

}  // namespace quorvel
