#include "windows/IdentifierLeaveCheck.h"

#include "model/AutorunDocument.h"
#include "model/AutorunText.h"
#include "ui/Form.h"
#include "ui/InputGuards.h"
#include "ui/MessageBox.h"
#include "windows/ShortcutSection.h"

#include <QApplication>
#include <QPointer>

IdentifierLeaveCheck::IdentifierLeaveCheck(ui::Form& form, const AutorunDocument& document, ShortcutSection& shortcuts,
                                           QList<const QWidget*> exempt)
    : QObject(&form)
    , m_form(form)
    , m_document(document)
    , m_shortcuts(shortcuts)
    , m_exempt(std::move(exempt))
{
    connect(&shortcuts, &ShortcutSection::identifierLeft, this, [this](int entry, QWidget* receiving) {
        // The warning comes before anything else the user did: a click whose press took the
        // focus from the box has its release on the way already.
        if (!warnsOnLeaving(entry, receiving))
            return;
        ui::runBeforeFurtherInput(m_form, [this, entry, form = QPointer<ui::Form>(&m_form)] {
            if (form && !form->isClosed())
                warn(entry);
        });
    });
}

QString IdentifierLeaveCheck::messageText(int entry)
{
    const QString text = DuplicateIdentifierMessage + QStringLiteral("(ショートカット") + QChar(0xFF11 + entry)
        + QStringLiteral(")");
    return entry == 0 ? text + u' ' : text;
}

QString IdentifierLeaveCheck::messageTitle(int entry)
{
    return QStringLiteral("ショートカット") + QChar(0xFF11 + entry) + QStringLiteral(" エラー");
}

bool IdentifierLeaveCheck::warnsOnLeaving(int entry, const QWidget* receiving) const
{
    std::array<QString, ShortcutSection::EntryCount> identifiers;
    for (std::size_t i = 0; i < identifiers.size(); ++i)
        identifiers[i] = m_document.settings().entries[i].identifier;
    if (!sharesIdentifier(identifiers, std::size_t(entry)) || m_exempt.contains(receiving))
        return false;
    // Another window of the program over this one (the About box, the root folder window).
    QWidget* modal = QApplication::activeModalWidget();
    return (!modal || modal == &m_form) && !m_form.isClosed();
}

void IdentifierLeaveCheck::warn(int entry)
{
    ui::MsgBox(messageText(entry), ui::MsgStyle::Exclamation, messageTitle(entry));
    m_shortcuts.selectTab(entry);
    m_shortcuts.returnToIdentifier(entry);
}
