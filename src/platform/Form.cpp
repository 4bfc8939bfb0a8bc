/*
 * A main-window base that keeps each live form in a registry, in creation order, and closes
 * through one path: closeEvent asks queryClose whether the program or the user closed the form,
 * then marks it discarded, drops it from the registry and emits closed. Sizes are in twips, turned
 * into pixels, and the client area's minimum is kept by resizing the whole window. A discarded
 * form is not shown again, and showModal runs a nested loop until closed arrives.
 */
#include "platform/Form.h"

#include "platform/AccessibleNames.h"
#include "platform/ModalSeam.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>

namespace platform {

namespace {
QList<Form*>& registry()
{
    static QList<Form*> forms;
    return forms;
}
} // namespace

Form::Form(QWidget* parent)
    : QMainWindow(parent)
    , m_client(new QWidget(this))
{
    // Qt deletes the form once it has closed, and the destructor removes it from the registry if
    // closeEvent has not already done so.
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_client);
    m_client->installEventFilter(this);
    registry().append(this);
}

double Form::clientWidthTw() const { return toTwips(m_client->width()); }
double Form::clientHeightTw() const { return toTwips(m_client->height()); }

void Form::setClientMinimumTw(int width, int height)
{
    m_clientMinimum = QSize(toPixels(width), toPixels(height));
    m_client->setMinimumSize(m_clientMinimum);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // A minimized window's client area is not held to its minimum.
    if (watched == m_client && event->type() == QEvent::Resize && !(windowState() & Qt::WindowMinimized)) {
        const QSize client = m_client->size();
        // A client area that is too small grows the window by the shortfall: a 100×40 client
        // against a 120×40 minimum makes the window 20 pixels wider.
        const QSize allowed = client.expandedTo(m_clientMinimum);
        if (allowed != client)
            resize(size() + (allowed - client)); // comes back here at the allowed size
        else
            layoutControls();
    }
    return QMainWindow::eventFilter(watched, event);
}

Form::~Form() { registry().removeOne(this); }

void Form::showEvent(QShowEvent* event)
{
    nameControlsByTheirTips(this);
    QMainWindow::showEvent(event);
}

void Form::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A window system without a window manager lets a window be made smaller than its
    // minimum; the window then sets itself back.
    const QSize allowed = size().expandedTo(minimumSizeHint().expandedTo(minimumSize()));
    if (!(windowState() & Qt::WindowMinimized) && !m_clientMinimum.isEmpty() && allowed != size())
        resize(allowed);
}

void Form::setClientSizeTw(int width, int height)
{
    // The menu bar's preferred height is added, so the height given is meant for the area below
    // the menu.
    resize(toPixels(width), toPixels(height) + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
}

QList<Form*> Form::openForms() { return registry(); }

QWidget* Form::frontWindow()
{
    QWidget* active = QApplication::activeWindow();
    const auto* activeForm = qobject_cast<const Form*>(active);
    // The active window counts unless it is hidden or is a form already closed; otherwise the
    // last-created visible form that is not discarded is used, or null when there is none.
    if (active && active->isVisible() && !(activeForm && activeForm->isDiscarded()))
        return active;
    const QList<Form*> forms = registry();
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        if ((*it)->isVisible() && !(*it)->isDiscarded())
            return *it;
    }
    return nullptr;
}

void Form::showModeless()
{
    if (m_discarded)
        return;
    show();
    raise();
    activateWindow();
}

void Form::showModal()
{
    if (m_discarded)
        return;
    m_modal = true;
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    QEventLoop loop;
    connect(this, &Form::closed, &loop, &QEventLoop::quit);
    ModalSeam::windowShown(this);
    // A form closed while the seam handled it is already discarded and would never emit closed
    // again, so the loop is not entered.
    if (!m_discarded)
        loop.exec(QEventLoop::DialogExec);
}

bool Form::closeByProgram()
{
    if (m_discarded)
        return true;
    // The flag is set only for the length of close(), so closeEvent can tell queryClose that the
    // program asked; the result is false when queryClose refuses.
    m_closingByProgram = true;
    const bool done = close();
    m_closingByProgram = false;
    return done;
}

void Form::closeEvent(QCloseEvent* event)
{
    const CloseReason reason = m_closingByProgram ? CloseReason::Program : CloseReason::User;
    if (!queryClose(reason)) {
        event->ignore();
        return;
    }
    event->accept();
    // Once a form is discarded, a further accepted close does not emit closed again.
    if (m_discarded)
        return;
    m_discarded = true;
    registry().removeOne(this);
    Q_EMIT closed();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // A focused push button takes Enter itself; otherwise Enter goes to the default button.
        // A check box never does: Space ticks it.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QAbstractButton* target = focused ? focused : m_defaultButton.data();
        if (target && target->isEnabled())
            target->click();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton && m_cancelButton->isEnabled())
            m_cancelButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace platform
