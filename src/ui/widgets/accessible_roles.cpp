/*
 * Registers a factory with Qt's accessibility layer that picks a role by class name.
 */
#include "widgets/accessible_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// The names are compared as strings, so a renamed class must be renamed here too. Null leaves the
// object to Qt's other factories.
QAccessibleInterface* byClass(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == u"MyHomePage")
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == u"Panel")
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (className == u"SnackBarHost")
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    if (className == u"CircularSpinner")
        return new QAccessibleWidget(widget, QAccessible::Animation);
    return nullptr;
}

} // namespace

void installAccessibleRoles() {
    // The static's initialiser runs once, so repeated calls add no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(byClass);
        return true;
    }();
    Q_UNUSED(installed);
}
