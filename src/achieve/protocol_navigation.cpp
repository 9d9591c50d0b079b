/*
 * Moves the main window's borrowed controls between the main window and the protocol window as the
 * player opens that window, switches it to the grid, goes home or rebuilds it. TForm1::Form2 tells
 * each entry point whether a protocol window is open, and going home clears it before the window
 * is dropped. MoveControl does the reparenting, and HandBackBorrowedControls returns the borrowed
 * controls to the main window for both ways out.
 */
#include "achieve/protocol_navigation.h"

#include "achieve/protocol_chart.h"
#include "achieve/protocol_window.h"
#include "mahjong/form1.h"
#include "mahjong/image_control.h"
#include "platform/system.h"

#include <QLabel>

namespace quorvel {

namespace {
// Restored as Image5's hint when it goes back and serves as the withdraw button again.
const QString kWithdrawHint = QStringLiteral("Withdraw");

// The pointer goes to 3 pixels above and left of a control's corner, the corner read as a place
// in the main window's client area: the protocol window lies exactly over it.
void PointAt(TForm1& form, const QWidget* control)
{
    platform::Sys().SetCursorPos(form.mapToGlobal(control->pos() - QPoint(3, 3)));
}
}  // namespace

void MoveControl(QWidget* control, QWidget* parent)
{
    if (control == nullptr || parent == nullptr)
        return;
    // Reparenting in Qt hides a widget, so its hidden state and place are saved first and restored
    // afterwards. The raise runs even when the parent is unchanged.
    if (control->parentWidget() != parent) {
        const bool hidden = control->isHidden();
        const QPoint place = control->pos();
        control->setParent(parent);
        control->move(place);
        control->setVisible(!hidden);
    }
    control->raise();
}

void SetLabelColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QColor LabelColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

void OpenProtocolWindow(TForm1& form, const ProtocolHost& host)
{
    // An open window is reused: its chart view and the borrowed Image1 and Image5 are set up again
    // for the chart.
    if (TForm2* protocol = form.Form2) {
        // The button lies on the grid view: back to the chart.
        MoveControl(form.Image1, protocol->Chart());
        MoveControl(form.Image5, protocol->Chart());
        form.Image5->move(form.Image5->x(), host.LayerStepY() + 5);
        protocol->Panel1->show();
        protocol->Panel2->hide();
    } else {
        // The main window's current place is saved in the new window and restored on the way home.
        protocol = new TForm2(form, host, form.pos());
        form.Form2 = protocol;
        protocol->FormShow();
    }
    form.hide();
}

void ShowProtocolGridView(TForm1& form)
{
    TForm2* protocol = form.Form2;
    if (protocol == nullptr)
        return;
    protocol->Panel1->hide();
    protocol->Panel2->show();
    MoveControl(form.Image1, protocol->Panel2);
    MoveControl(form.Image4, protocol->Panel2);
    // Image4 takes Image6's x and Image2's y; Image5 keeps its x and takes Image2's y.
    form.Image4->move(form.Image6->x(), form.Image2->y());
    MoveControl(form.Image5, protocol->Panel2);
    form.Image5->move(form.Image5->x(), form.Image2->y());
    MoveControl(form.Label4, protocol->Panel2);
    SetLabelColour(form.Label4, QColor(0, 0, 0));
    form.Label4->clear();
    PointAt(form, form.Image20);
}

void HandBackBorrowedControls(TForm1& form, HandBackRoute route, int layerStepY, const QColor& label4Colour)
{
    MoveControl(form.Image1, form.Panel1);
    MoveControl(form.Image4, form.Panel1);
    form.Image4->move(form.Image6->x(), form.Image2->y());
    MoveControl(form.Image5, form.Panel1);
    // Image5 goes to Image2's x either way; only its height depends on the route.
    const int withdrawTop = route == HandBackRoute::GoHome ? layerStepY + 5 : form.Image6->y();
    form.Image5->move(form.Image2->x(), withdrawTop);
    form.Image5->setToolTip(kWithdrawHint);
    // The grid button belongs to the main window itself, under the board.
    MoveControl(form.Image20, &form);
    form.Image20->lower();
    MoveControl(form.Label4, form.Panel1);
    SetLabelColour(form.Label4, label4Colour);
    form.Label4->clear();
    form.Label6Tag = 0;  // the record label is drawn again
}

bool GoHomeFromProtocol(TForm1& form)
{
    TForm2* protocol = form.Form2;
    if (protocol == nullptr)
        return false;
    // The host and the saved position are copied before the window is dropped.
    const ProtocolHost host = protocol->Host();
    const QPoint savedPosition = protocol->SavedMainPosition();
    MoveControl(form.Image1, form.Panel1);
    MoveControl(form.Image4, form.Panel1);
    form.Image4->move(form.Image6->x(), form.Image2->y());
    // The pointer goes to Go Home's place before Image5 itself is moved back.
    PointAt(form, form.Image5);
    HandBackBorrowedControls(form, HandBackRoute::GoHome, host.LayerStepY(), host.label4Colour());
    // With Form2 cleared and closed_ set by DropWithoutClosing, neither the destructor nor
    // FormClose hands the controls back a second time.
    form.Form2 = nullptr;
    protocol->DropWithoutClosing();
    form.move(savedPosition);
    // A saved size is applied only when both sides are positive.
    if (form.SavedWidth > 0 && form.SavedHeight > 0)
        form.resize(form.SavedWidth, form.SavedHeight);
    form.show();
    if (host.image8MouseEnter)
        host.image8MouseEnter();
    return true;
}

void RebuildProtocolWindow(TForm1& form)
{
    TForm2* protocol = form.Form2;
    if (protocol == nullptr)
        return;
    // Read before FormShow, which shows the chart panel again.
    const bool gridShowing = !protocol->ChartViewShowing();
    protocol->FormShow();
    if (gridShowing)
        ShowProtocolGridView(form);
    const QSize screen = platform::Sys().ScreenSize();
    // Centred on the screen: a 1920 pixel wide screen and an 800 pixel wide window give x = 560.
    protocol->move((screen.width() - protocol->width()) / 2, (screen.height() - protocol->height()) / 2);
}

}  // namespace quorvel
