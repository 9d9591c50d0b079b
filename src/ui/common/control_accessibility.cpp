/*
 * Gives a screen reader three wrappers for the game's controls: a pressable picture button, an
 * outlined label read as name and text, and a combo box that reports its choice and its popup
 * list. ControlFactory picks a wrapper by the object's class name. InstallControlAccessibility
 * registers that factory with Qt exactly once. Each wrapper reaches its control only through
 * widget(), cast back to the control's own class.
 */
#include "ui/common/control_accessibility.h"

#include "ui/common/outlined_label.h"
#include "ui/common/picture_button.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>

namespace quorvel {

namespace {

class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(PictureButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // Only the name falls back to the tooltip, and only when it is empty; a tooltip of blanks
        // trims to nothing, so the name stays empty.
        if (t == QAccessible::Name && text.isEmpty())
            text = widget()->toolTip().trimmed();
        return text;
    }

    // The press action comes first, ahead of whatever the base class offers.
    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override
    {
        // A press emits clicked only on an enabled, visible button; any other case goes to the
        // base class's handling.
        if (name == pressAction() && widget()->isEnabled() && widget()->isVisible())
            emit static_cast<PictureButton*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(name);
    }
};

// A label over the board: its name says what it counts, its text what it shows now.
class OutlinedLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit OutlinedLabelAccessible(OutlinedLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Handing out the text interface lets a reader fetch the label's text by offsets.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        // simplified() trims the ends and folds runs of blanks into one, so " 00:03:04 " reads as
        // "00:03:04".
        const QString shown = label()->text().simplified();
        switch (t) {
        case QAccessible::Name: {
            const QString name = widget()->accessibleName();
            if (name.isEmpty())
                return shown;
            // With the name "Clock" and the text "00:03:04" this gives "Clock: 00:03:04"; with an
            // empty text, just "Clock".
            return shown.isEmpty() ? name : name + QStringLiteral(": ") + shown;
        }
        case QAccessible::Value: return shown;
        default: return QAccessibleWidget::text(t);
        }
    }

    // The text as it stands; nothing in it can be selected or edited.
    QString text(int startOffset, int endOffset) const override
    {
        // The offsets index the unsimplified text, the same text characterCount measures.
        return label()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(label()->text().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // There is never a selection, so both offsets are zero.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // A single run covers the whole text and carries no attributes.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    OutlinedLabel* label() const { return static_cast<OutlinedLabel*>(widget()); }
};

// A combo box named by its label (or, without one, by its choice); its choice is its value, and
// its list is its one child.
class NamedComboAccessible : public QAccessibleWidget {
public:
    explicit NamedComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        // The value is always the current choice; the name falls back to the choice only when no
        // name is set.
        if (t == QAccessible::Value)
            return combo()->currentText();
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name && text.isEmpty() ? combo()->currentText() : text;
    }
    // The popup list counts as a child only while the box has a view.
    int childCount() const override { return combo()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        // Any index other than 0 yields no child.
        return index == 0 && combo()->view() ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return combo()->view() && child == QAccessible::queryAccessibleInterface(combo()->view()) ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        // Show-menu and press both open the popup.
        if (name == showMenuAction() || name == pressAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ControlFactory(const QString& className, QObject* object)
{
    // Returning null leaves the object to Qt's other factories.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("quorvel::PictureButton"))
        return new PictureButtonAccessible(static_cast<PictureButton*>(object));
    if (className == QLatin1String("quorvel::OutlinedLabel"))
        return new OutlinedLabelAccessible(static_cast<OutlinedLabel*>(object));
    if (className == QLatin1String("QComboBox"))
        return new NamedComboAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

}  // namespace

void InstallControlAccessibility()
{
    // The static local is initialised once, on the first call, so the factory is installed a
    // single time however often this runs.
    static const bool installed = [] {
        QAccessible::installFactory(ControlFactory);
        return true;
    }();
    // Q_UNUSED silences the unused-variable warning; the flag exists only to run the lambda once.
    Q_UNUSED(installed);
}

}  // namespace quorvel
