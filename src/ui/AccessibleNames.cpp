/*
 * Gives each unnamed widget under a window its tooltip as its accessible name, walking every
 * descendant.
 */
#include "ui/AccessibleNames.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>

namespace ui {

void nameControlsByTheirTips(QWidget* window)
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // Skipped are widgets without a tooltip, those already named, and labels.
        if (widget->toolTip().isEmpty() || !widget->accessibleName().isEmpty() || qobject_cast<QLabel*>(widget))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // The interface may already take a name from the widget's text, such as a button's
        // caption; only where that name is empty is the tooltip used.
        if (accessible && accessible->text(QAccessible::Name).isEmpty())
            widget->setAccessibleName(widget->toolTip());
    }
}

} // namespace ui
