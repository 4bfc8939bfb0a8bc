#include "windows/IdentifierLeaveCheck.h"

#include "model/AutorunText.h"
#include "ui/MessageBox.h"
#include "windows/MainWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

IdentifierLeaveCheck::IdentifierLeaveCheck(MainWindow& form)
    : QObject(&form)
    , m_form(form)
{
    for (int k = 1; k <= 5; ++k) {
        m_boxes[k - 1] = form.entries[k - 1].identifierBox;
        m_boxes[k - 1]->installEventFilter(this);
    }
}

QString IdentifierLeaveCheck::messageText(int k)
{
    const QString text = DuplicateIdentifierMessage + QStringLiteral("(ショートカット") + QChar(0xFF10 + k)
        + QStringLiteral(")");
    return k == 1 ? text + u' ' : text;
}

QString IdentifierLeaveCheck::messageTitle(int k)
{
    return QStringLiteral("ショートカット") + QChar(0xFF10 + k) + QStringLiteral(" エラー");
}

bool IdentifierLeaveCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut || m_returningFocus)
        return false;
    // Focus that leaves the window (another window, a menu) or enters the menu bar, by mouse
    // or keyboard, is not a move to another control of this form.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return false;
    if (qobject_cast<QMenuBar*>(QApplication::focusWidget()))
        return false;
    for (int k = 1; k <= 5; ++k) {
        if (watched == m_boxes[k - 1]) {
            QPointer<QWidget> receiving = QApplication::focusWidget();
            QMetaObject::invokeMethod(
                this, [this, k, receiving] { check(k, receiving); }, Qt::QueuedConnection);
        }
    }
    return false;
}

void IdentifierLeaveCheck::check(int k, QPointer<QWidget> receiving)
{
    QLineEdit* box = m_boxes[k - 1];
    std::array<QString, 5> identifiers;
    for (std::size_t i = 0; i < identifiers.size(); ++i)
        identifiers[i] = m_boxes[i]->text();
    if (!sharesIdentifier(identifiers, std::size_t(k - 1)))
        return;
    if (receiving == m_form.quitButton || receiving == m_form.allClearButton)
        return;
    // Another window of the program over this one (the About box, the root folder window).
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &m_form)
        return;
    if (m_form.isClosed())
        return;

    ui::MsgBox(messageText(k), ui::MsgStyle::Exclamation, messageTitle(k));
    m_form.selectTab(k);
    // The box that gives the focus back must not be checked for it: two boxes holding the
    // same identifier would otherwise hand the warning back and forth for ever.
    m_returningFocus = true;
    box->setFocus(Qt::OtherFocusReason);
    m_returningFocus = false;
}
