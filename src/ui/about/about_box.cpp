/*
 * Builds and runs the About box, a frameless tool window whose letter, icon, rights notice and
 * link are child labels. GameContent gathers the texts and icon, and the constructor styles the
 * labels once. Each ShowOver sizes the fonts to the work area, measures the labels and lets
 * ComputeAboutLayout place them at the owner's client corner. The box hides on any key, on a move
 * AboutEdgeLeaves judges to cross an edge, or when pointerWatch_ reports the outside pointer
 * turning away. The icon's double click and the link's release reach OpenHelpPage through the
 * event filter.
 */
#include "ui/about/about_box.h"

#include "ui/about/cell_height_font.h"
#include "core/about/about_text.h"
#include "media/png_picture.h"

#include <QApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace quorvel {

namespace {
const QColor kPaleGreen(225, 255, 223);
const QColor kNavy(0, 0, 128);
const QColor kLinkBlue(0, 0, 255);
// The window opacity as a fraction: 240/255, about 0.94.
constexpr double kOpacity = 240.0 / 255.0;

// Plain text, no wrapping and no margins, so adjustSize later gives exactly the text's own size;
// an invalid colour, as the notice passes, keeps the palette's own text colour.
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
QPixmap GameIcon()
{
    // Three tries in order: the resource PNG, the application's window icon at 128×128, then a
    // drawn 64×72 rounded tile whose 60×68 rectangle at (2, 2) leaves room for the 3-pixel pen.
    QPixmap picture = PngPixmap(QStringLiteral(":/images/about_icon.png"));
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

AboutBox::Content AboutBox::GameContent(const QUrl& helpPage)
{
    return Content{AboutText(), AboutRightsNotice(), AboutLinkCaption(), helpPage, GameIcon()};
}

AboutBox::AboutBox(Content content, UrlOpener openUrl)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), content_(std::move(content)), openUrl_(std::move(openUrl))
{
    setObjectName(QStringLiteral("AboutBox"));
    // The box does not count as a window whose closing can quit the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowOpacity(kOpacity);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPaleGreen);
    setPalette(palette);

    letter_ = NewLabel(this, kNavy);
    // Mouse events over the letter pass to the box itself, so its mouseMoveEvent keeps seeing the
    // pointer there.
    letter_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // QLabel breaks lines only on line feeds, so "a\rb" must become "a\nb" to show as two lines.
    letter_->setText(QString(content_.letter).replace(QLatin1Char('\r'), QLatin1Char('\n')));

    icon_ = new QLabel(this);
    icon_->setScaledContents(true);
    icon_->setCursor(Qt::PointingHandCursor);
    icon_->setPixmap(content_.icon);
    icon_->setToolTip(QStringLiteral("Double-click: the help page"));
    icon_->installEventFilter(this);

    notice_ = NewLabel(this, QColor());
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->setText(content_.rightsNotice);

    link_ = NewLabel(this, kLinkBlue);
    QFont underlined = link_->font();
    underlined.setUnderline(true);
    // LayOut sets a new pixel size through FontWithCellHeight at every show; the underline carries
    // over.
    underlined.setPixelSize(16);
    link_->setFont(underlined);
    link_->setCursor(Qt::PointingHandCursor);
    link_->setText(content_.linkCaption);
    // A local file shows as its path, any other address as the full URL.
    link_->setToolTip(content_.helpPage.toLocalFile().isEmpty() ? content_.helpPage.toString()
                                                                 : content_.helpPage.toLocalFile());
    link_->installEventFilter(this);
}

void AboutBox::ShowOver(const QWidget& owner, const Placement& placement)
{
    LayOut(owner, placement);
    // Both are cleared so that a show starts fresh: a point kept from the last show would let the
    // first move look like an edge crossing.
    pointerWatch_.Reset();
    lastInside_.reset();
    show();
    raise();
    activateWindow();
}

// The letter at the work area's font height, sized to its text; the icon level with the signature
// in the middle of the letter's width, the notice and the link beside it.
void AboutBox::LayOut(const QWidget& owner, const Placement& placement)
{
    const std::int32_t fontHeight = AboutFontHeight(placement.workHeight);
    // Each label is given its font and resized before it is measured below; the link's cell is one
    // pixel taller than the rest.
    letter_->setFont(FontWithCellHeight(letter_->font(), fontHeight));
    letter_->adjustSize();
    notice_->setFont(FontWithCellHeight(notice_->font(), fontHeight));
    notice_->adjustSize();
    link_->setFont(FontWithCellHeight(link_->font(), fontHeight + 1));
    link_->adjustSize();

    AboutMeasures m;
    m.fontHeight = fontHeight;
    m.textWidth = letter_->width();
    m.textHeight = letter_->height();
    m.logoHeight = placement.logoHeight;
    m.noticeWidth = notice_->width();
    m.noticeHeight = notice_->height();
    m.linkWidth = link_->width();
    m.linkHeight = link_->height();
    // The client area's corner: under a window manager the title bar stays visible.
    const QPoint corner = owner.mapToGlobal(QPoint(0, 0));
    m.clientLeft = corner.x();
    m.clientTop = corner.y();
    const AboutLayout l = ComputeAboutLayout(m);

    auto place = [](QWidget* w, const AboutRect& r) { w->setGeometry(r.left, r.top, r.width, r.height); };
    place(letter_, l.letter);
    place(icon_, l.icon);
    // The icon lies across the letter's width, so it is raised above the letter; the link is
    // raised last to stay clickable.
    icon_->raise();
    place(notice_, l.notice);
    place(link_, l.link);
    link_->raise();
    resize(l.clientWidth, l.clientHeight);
    move(l.boxLeft, l.boxTop);
}

void AboutBox::HideIfShown()
{
    if (isVisible())
        hide();
}

void AboutBox::OpenHelpPage()
{
    if (openUrl_)
        openUrl_(content_.helpPage);
}

void AboutBox::keyPressEvent(QKeyEvent* event)
{
    HideIfShown();
    event->accept();
}

void AboutBox::PointerMovedAround(QPoint global)
{
    if (!isVisible())
        return;
    const QRect box = frameGeometry();
    // The pointer's distance outside the box on each axis, zero inside. Box left 100, right 299,
    // pointer x 320: dx is max(-220, 0, 21) = 21.
    const int dx = std::max({box.left() - global.x(), 0, global.x() - box.right()});
    const int dy = std::max({box.top() - global.y(), 0, global.y() - box.bottom()});
    // The larger axis distance is handed to the watch, which decides whether the pointer is now
    // moving away.
    if (pointerWatch_.MovedAway(std::max(dx, dy)))
        hide();
}

void AboutBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The last and current inside points and the box's size decide whether the move is heading out
    // through an edge.
    if (lastInside_ && AboutEdgeLeaves(lastInside_->x(), lastInside_->y(), at.x(), at.y(), width(), height()))
        hide();
    lastInside_ = at;
    // A move inside counts as distance zero for the watch; its answer is not needed here.
    pointerWatch_.MovedAway(0);
    QWidget::mouseMoveEvent(event);
}

void AboutBox::leaveEvent(QEvent* event)
{
    // Cleared so a re-entry is not compared with a point from before the pointer left.
    lastInside_.reset();
    QWidget::leaveEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == icon_ && event->type() == QEvent::MouseButtonDblClick) {
        OpenHelpPage();
        // Consumed, so the icon label does nothing more with the double click.
        return true;
    }
    if (watched == link_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left release still inside the link opens it: press, drag off and release does
        // nothing.
        if (mouse->button() == Qt::LeftButton && link_->rect().contains(mouse->position().toPoint())) {
            OpenHelpPage();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvel
