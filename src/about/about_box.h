#pragma once
// The About box: a borderless, slightly translucent letter to the player over the top-left corner
// of the main window, with the game's icon, a rights notice and a link to the maker's site.
// Created on the first request and afterwards only shown and hidden; it goes with the main window.
#include <QPointer>
#include <QWidget>

class QLabel;

namespace quorvel {

class TForm1;

class TAboutBox : public QWidget {
    Q_OBJECT
public:
    // The About item, F1 in the main window and F1 in the protocol window: creates the box on the
    // first request (creating shows it), afterwards only shows it. Keeps it in form.AboutBox.
    static TAboutBox* ShowFor(TForm1& form);
    // Mouse moves over the main window, the board and the protocol window, and size commands.
    static void HideIfShown(TAboutBox* box);

    explicit TAboutBox(TForm1& form);

    QLabel* Comments = nullptr;     // the letter
    QLabel* ProgramIcon = nullptr;  // double click opens the maker's site
    QLabel* Label1 = nullptr;       // the rights notice
    QLabel* www = nullptr;          // the maker's address; click opens it

    // Builds the letter and lays the box out over the main window; runs on every show.
    void FormShow();
    void FormKeyDown(int key);
    void FormMouseMove(int x, int y);
    void wwwClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<TForm1> form_;
};

}  // namespace quorvel
