#include "window/announcer.h"

#include <QAccessible>

namespace kavro {

Announcer::Announcer(QObject* form) : QObject(form) {
    setObjectName(QStringLiteral("Annonces"));
}

void Announcer::announce(const QString& text) {
    text_ = text;
    if (!QAccessible::isActive()) return;
    // Qt of this generation has no announcement event for the desktop's
    // accessibility bus. A screen reader presents a notification when it
    // shows, so the element is hidden and shown anew with its new name; the
    // name change goes first, so that what shows is the new text.
    QAccessibleEvent hide(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hide);
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent show(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
}

}  // namespace kavro
