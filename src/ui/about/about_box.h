#pragma once
// The About box: a borderless, slightly translucent letter to the player at the top-left corner of
// the client area of the window it is shown over, with the game's icon, a rights notice and a link
// to the help page that comes with the game. It gets out of the way by itself: any key, or the
// pointer nearing its left, right or bottom edge, hides it.
//
// A window of its own without a parent, so that it can show while the main window is hidden; its
// owner creates it once, shows it over and over, and deletes it.
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/about/about_text.h"

class QLabel;

namespace quorvel {

class AboutBox : public QWidget {
    Q_OBJECT
public:
    // What the box shows.
    struct Content {
        QString letter;        // lines broken by carriage returns
        QString rightsNotice;  // one line beside the icon
        QString linkCaption;   // the link under the notice
        QUrl helpPage;         // what the link and the icon open
        QPixmap icon;          // the game's icon
    };
    // The game's own letter, notice, link and icon; the link opens `helpPage`.
    static Content GameContent(const QUrl& helpPage);

    // Hands an address to the desktop's handler (the browser for a help page).
    using UrlOpener = std::function<void(const QUrl&)>;

    // How to lay the box out at a show: the letter's size follows the work area's height, the
    // icon's the logo's.
    struct Placement {
        int workHeight = 0;
        int logoHeight = 0;
    };

    AboutBox(Content content, UrlOpener openUrl);

    // Lays the box out anew at the corner of `owner`'s client area and shows it on top.
    void ShowOver(const QWidget& owner, const Placement& placement);
    // Keys elsewhere, size commands.
    void HideIfShown();
    // The pointer moved over a window around the box (at `global`): the box hides once the pointer
    // turns away from it, never while it comes closer on its way to the link.
    void PointerMovedAround(QPoint global);
    // The link's click and the icon's double click.
    void OpenHelpPage();

    QLabel* letterLabel() const { return letter_; }
    QLabel* iconLabel() const { return icon_; }
    QLabel* noticeLabel() const { return notice_; }
    QLabel* linkLabel() const { return link_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut(const QWidget& owner, const Placement& placement);

    Content content_;
    AboutPointerWatch pointerWatch_;
    std::optional<QPoint> lastInside_;  // the pointer's last place inside the box
    UrlOpener openUrl_;
    QLabel* letter_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* link_ = nullptr;
};

}  // namespace quorvel
