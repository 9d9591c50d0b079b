#pragma once
// A screen reader as Qt sees one: the platform's accessibility bridge switched on (the offscreen
// platform has no reader to do it) and every event Qt hands the bridge written down with the name
// of what it is about (or the description, for a description change). Needs Qt's GUI private
// headers: link Qt6::GuiPrivate.
#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <vector>

namespace quorvel::test {

struct HeardEvent {
    QAccessible::Event type;
    QString about;
};

class ScreenReader {
public:
    ScreenReader()
    {
        bridge_ = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (bridge_)
            bridge_->setActive(true);
        current() = this;
        previous_ = QAccessible::installUpdateHandler(&ScreenReader::Hear);
    }
    ~ScreenReader()
    {
        QAccessible::installUpdateHandler(previous_);
        current() = nullptr;
        if (bridge_)
            bridge_->setActive(false);
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool listening() const { return bridge_ && QAccessible::isActive(); }

    std::vector<HeardEvent> events;

    std::vector<HeardEvent> Of(QAccessible::Event type) const
    {
        std::vector<HeardEvent> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [type](const HeardEvent& e) { return e.type == type; });
        return found;
    }
    bool Heard(QAccessible::Event type, const QString& aboutStart) const
    {
        return std::any_of(events.begin(), events.end(),
                           [&](const HeardEvent& e) { return e.type == type && e.about.startsWith(aboutStart); });
    }

private:
    static ScreenReader*& current()
    {
        static ScreenReader* reader = nullptr;
        return reader;
    }
    static void Hear(QAccessibleEvent* event)
    {
        ScreenReader* reader = current();
        if (!reader)
            return;
        QAccessibleInterface* about = event->accessibleInterface();
        QString text;
        if (about)
            text = about->text(event->type() == QAccessible::DescriptionChanged ? QAccessible::Description
                                                                                : QAccessible::Name);
        reader->events.push_back({event->type(), text});
    }

    QPlatformAccessibility* bridge_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
};

}  // namespace quorvel::test
