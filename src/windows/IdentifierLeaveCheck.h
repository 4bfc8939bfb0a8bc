#pragma once

#include <QList>
#include <QObject>

class AutorunDocument;
class QWidget;
class ShortcutSection;

namespace ui {
class Form;
} // namespace ui

// Warns when an identifier box is left holding the identifier of another entry, and puts the
// focus back into it. The warning is shown after the focus change has finished, so that no
// focus handling runs inside another, and before any click or key that followed the leave.
class IdentifierLeaveCheck : public QObject {
    Q_OBJECT

public:
    // Leaving for one of the exempt controls (a command that makes the identifiers moot) warns
    // of nothing.
    IdentifierLeaveCheck(ui::Form& form, const AutorunDocument& document, ShortcutSection& shortcuts,
                         QList<const QWidget*> exempt);

    // Entry's warning text and title; entries count from 0.
    static QString messageText(int entry);
    static QString messageTitle(int entry);

private:
    bool warnsOnLeaving(int entry, const QWidget* receiving) const;
    void warn(int entry);

    ui::Form& m_form;
    const AutorunDocument& m_document;
    ShortcutSection& m_shortcuts;
    QList<const QWidget*> m_exempt;
};
