/*
 * A hidden panel stacks a centred white label over a "New game" button in one column. Show sets
 * the text, sizes both fonts, margins and the button from one font height, then places, shows and
 * raises the panel. The button's click is passed on as newGameRequested.
 */
#include "ui/board/end_panel.h"

#include "ui/common/tahoma.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel {

EndPanel::EndPanel(QWidget* parent) : QWidget(parent)
{
    // It starts hidden, so nothing shows until Show is given non-empty text.
    hide();
    auto* column = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setAlignment(Qt::AlignCenter);
    QPalette ink = text_->palette();
    ink.setColor(QPalette::WindowText, Qt::white);
    text_->setPalette(ink);
    newGame_ = new QPushButton(QStringLiteral("New game"), this);
    newGame_->setCursor(Qt::PointingHandCursor);
    newGame_->setAutoDefault(true);  // Enter presses it too, as in a dialog, not only Space
    column->addWidget(text_);
    column->addWidget(newGame_, 0, Qt::AlignHCenter);
    connect(newGame_, &QPushButton::clicked, this, &EndPanel::newGameRequested);
}

void EndPanel::Show(const QString& text, int fontHeight, const QRect& area, int top)
{
    text_->setText(text);
    // Empty text hides the panel, and text() then reports empty because it returns nothing while
    // hidden.
    if (text.isEmpty()) {
        hide();
        return;
    }
    text_->setFont(TahomaOfHeight(fontHeight, true));
    newGame_->setFont(TahomaOfHeight(fontHeight));
    // The margin is half the font height but never under 6. At 20 pixels it is 10, with 20 at each
    // side; at 8 pixels it is 6.
    const int margin = std::max(6, fontHeight / 2);
    layout()->setContentsMargins(2 * margin, margin, 2 * margin, margin);
    layout()->setSpacing(margin);
    newGame_->setMinimumHeight(fontHeight * 2);
    newGame_->setMinimumWidth(fontHeight * 8);
    adjustSize();
    // The top is clamped into the area, and the area's top wins when the panel is taller. With top
    // 0, bottom 399, height 100 and a requested top of 350, the panel's top is 299.
    move(area.left() + (area.width() - width()) / 2, std::max(area.top(), std::min(top, area.bottom() - height())));
    show();
    raise();
}

QString EndPanel::text() const { return isHidden() ? QString() : text_->text(); }

// A dark band under the text keeps it readable on every background.
void EndPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawRoundedRect(rect(), 10, 10);
}

}  // namespace quorvel
