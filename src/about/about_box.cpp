/*
 * Shows a frameless, slightly transparent tool window with the about text, a rights notice, the
 * game's icon and a link, placed from the main form's geometry. ShowFor keeps at most one box per
 * form in form.AboutBox. Each show made by the program reruns FormShow, which sizes the fonts from
 * the form's work height, lets the labels size themselves, and passes those sizes to
 * ComputeAboutLayout to place the widgets and the box. A key press or a mouse move that
 * AboutEdgeHides accepts hides the box. A double-click on the icon or a left click on the link
 * opens the maker address, and the box deletes itself when the form is destroyed.
 */
#include "about/about_box.h"

#include "about/cell_height_font.h"
#include "about/model/about_text.h"
#include "mahjong/form1.h"
#include "mahjong/image_control.h"
#include "platform/system.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

namespace quorvel {

namespace {
const QColor kPaleGreen(225, 255, 223);
const QColor kNavy(0, 0, 128);
const QColor kLinkBlue(0, 0, 255);
// 240/255 is about 0.94, so the window shows slightly translucent.
constexpr double kOpacity = 240.0 / 255.0;

// No wrapping and no margins, so adjustSize gives exactly the text's extent; an invalid colour
// keeps the palette's default text colour.
QLabel* NewLabel(QWidget* parent, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setContentsMargins(0, 0, 0, 0);
    label->setFont(QFont(QStringLiteral("Times New Roman")));
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

// The game's icon; without it in the resources, the window icon or a plain tile stands in.
QPixmap IconPicture()
{
    QPixmap picture(QStringLiteral(":/images/about_icon.png"));
    if (picture.isNull())
        picture = QApplication::windowIcon().pixmap(128, 128);
    if (picture.isNull()) {
        picture = QPixmap(64, 72);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 128, 0), 3));
        painter.setBrush(QColor(255, 250, 235));
        painter.drawRoundedRect(QRectF(2, 2, 60, 68), 8, 8);
    }
    return picture;
}
}  // namespace

// The first call creates the box; in either branch, show() reaches showEvent and FormShow, and
// raise and activate bring an existing box to the front.
TAboutBox* TAboutBox::ShowFor(TForm1& form)
{
    if (!form.AboutBox) {
        form.AboutBox = new TAboutBox(form);
        form.AboutBox->show();  // a new box shows itself
    } else {
        form.AboutBox->show();
    }
    form.AboutBox->raise();
    form.AboutBox->activateWindow();
    return form.AboutBox;
}

void TAboutBox::HideIfShown(TAboutBox* box)
{
    if (box && box->isVisible())
        box->hide();
}

TAboutBox::TAboutBox(TForm1& form)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), form_(&form)
{
    setObjectName(QStringLiteral("AboutBox"));
    // Keeps this window from holding the application open once the other windows close.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowOpacity(kOpacity);
    // Tracking delivers moves without a pressed button, which the edge check in FormMouseMove
    // needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);

    Comments = NewLabel(this, kNavy);
    // Moves over the text pass through to the box, so the edge check still sees them.
    Comments->setAttribute(Qt::WA_TransparentForMouseEvents);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setCursor(Qt::PointingHandCursor);
    ProgramIcon->setPixmap(IconPicture());
    ProgramIcon->installEventFilter(this);

    Label1 = NewLabel(this, QColor());
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    www = NewLabel(this, kLinkBlue);
    QFont link = www->font();
    link.setUnderline(true);
    link.setPixelSize(16);
    www->setFont(link);
    www->setCursor(Qt::PointingHandCursor);
    // wwwClick turns this shown caption back into the address to open.
    www->setText(MakerAddressCaption(QStringLiteral(QUORVEL_MAKER_URL)));
    www->installEventFilter(this);

    // Goes with the main window, which lives as long as the application.
    connect(&form, &QObject::destroyed, this, [this] { delete this; });
}

void TAboutBox::FormShow()
{
    if (!form_)
        return;
    TForm1& form = *form_;
    // 1.-4. The letter at the work area's font height, sized to its text.
    const std::int32_t fontHeight = AboutFontHeight(form.WorkHeight);
    Comments->setFont(FontWithCellHeight(Comments->font(), fontHeight));
    // Carriage returns become newlines so that the label breaks its lines there.
    Comments->setText(AboutText().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    Comments->adjustSize();

    Label1->setFont(FontWithCellHeight(Label1->font(), fontHeight));
    Label1->setText(AboutRightsNotice());
    Label1->adjustSize();
    // The link's font is one pixel taller than the other labels'.
    www->setFont(FontWithCellHeight(www->font(), fontHeight + 1));
    www->adjustSize();

    // These sizes are read only after adjustSize, so they match the new fonts and texts.
    AboutMeasures m;
    m.fontHeight = fontHeight;
    m.textWidth = Comments->width();
    m.textHeight = Comments->height();
    m.image1Height = form.Image1 ? form.Image1->height() : 0;
    m.label1Width = Label1->width();
    m.label1Height = Label1->height();
    m.wwwWidth = www->width();
    m.wwwHeight = www->height();
    const QRect outer = form.frameGeometry();
    m.mainLeft = outer.left();
    m.mainTop = outer.top();
    m.frameSize = form.FrameSize;
    // For example, a frame top of 100, a client top of 130 and a FrameSize of 4 give 26; it is
    // clamped at zero.
    m.captionHeight = std::max(0, form.geometry().top() - outer.top() - form.FrameSize);
    const AboutLayout l = ComputeAboutLayout(m);

    auto place = [](QWidget* w, const AboutRect& r) { w->setGeometry(r.left, r.top, r.width, r.height); };
    place(Comments, l.comments);
    place(ProgramIcon, l.icon);
    // The icon and link are raised so they stay above the labels where their rectangles overlap
    // and keep receiving clicks.
    ProgramIcon->raise();
    place(Label1, l.label1);
    place(www, l.www);
    www->raise();

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPaleGreen);
    setPalette(palette);
    resize(l.clientWidth, l.clientHeight);
    move(l.boxLeft, l.boxTop);
}

void TAboutBox::FormKeyDown(int /*key*/) { HideIfShown(this); }

void TAboutBox::FormMouseMove(int x, int y)
{
    if (AboutEdgeHides(x, y, width(), height()))
        hide();
}

void TAboutBox::wwwClick()
{
    platform::Sys().OpenUrl(QUrl(MakerAddressToOpen(www->text())));
}

// Only shows made by the program relay the box; shows that come from the window system leave it as
// it was.
void TAboutBox::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key());
    event->accept();
}

void TAboutBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    FormMouseMove(at.x(), at.y());
    QWidget::mouseMoveEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ProgramIcon && event->type() == QEvent::MouseButtonDblClick) {
        wwwClick();
        return true;
    }
    if (watched == www && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A left button released inside the link acts as a click; a release outside it does
        // nothing.
        if (mouse->button() == Qt::LeftButton && www->rect().contains(mouse->position().toPoint())) {
            wwwClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvel
