#include "windows/IdentifierLeaveCheck.h"

#include "model/AutorunDocument.h"
#include "model/AutorunText.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "windows/ShortcutSection.h"

#include <QApplication>

IdentifierLeaveCheck::IdentifierLeaveCheck(ui::Form& form, const AutorunDocument& document, ShortcutSection& shortcuts,
                                           QList<const QWidget*> exempt)
    : QObject(&form)
    , m_form(form)
    , m_document(document)
    , m_shortcuts(shortcuts)
    , m_exempt(std::move(exempt))
{
    connect(&shortcuts, &ShortcutSection::identifierLeft, this, [this](int entry, QWidget* receiving) {
        QMetaObject::invokeMethod(
            this, [this, entry, receiving = QPointer<QWidget>(receiving)] { check(entry, receiving); },
            Qt::QueuedConnection);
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

void IdentifierLeaveCheck::check(int entry, const QPointer<QWidget>& receiving)
{
    std::array<QString, ShortcutSection::EntryCount> identifiers;
    for (std::size_t i = 0; i < identifiers.size(); ++i)
        identifiers[i] = m_document.settings().entries[i].identifier;
    if (!sharesIdentifier(identifiers, std::size_t(entry)))
        return;
    if (m_exempt.contains(receiving.data()))
        return;
    // Another window of the program over this one (the About box, the root folder window).
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &m_form)
        return;
    if (m_form.isClosed())
        return;

    ui::MsgBox(messageText(entry), ui::MsgStyle::Exclamation, messageTitle(entry));
    m_shortcuts.selectTab(entry);
    m_shortcuts.returnToIdentifier(entry);
}
