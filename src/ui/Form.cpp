#include "ui/Form.h"

#include "ui/AccessibleNames.h"
#include "ui/InputGuards.h"
#include "ui/ModalSeam.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace ui {

Form::Form(QWidget* parent)
    : QDialog(parent)
    , m_client(new QWidget(this))
{
    keepHeldKeysInTheirWindow();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_client);
    m_client->installEventFilter(this);
}

double Form::clientWidthTw() const { return toTwips(m_client->width()); }
double Form::clientHeightTw() const { return toTwips(m_client->height()); }

void Form::setClientMinimumTw(int width, int height)
{
    m_clientMinimum = QSize(toPixels(width), toPixels(height));
    m_client->setMinimumSize(m_clientMinimum);
}

void Form::fitClientMinimumToLayout()
{
    m_client->setMinimumSize(m_client->minimumSize().expandedTo(m_client->minimumSizeHint()));
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize && !(windowState() & Qt::WindowMinimized)) {
        const QSize client = m_client->size();
        const QSize allowed = client.expandedTo(m_clientMinimum);
        if (allowed != client)
            resize(size() + (allowed - client)); // comes back here at the allowed size
        else
            layoutControls();
    }
    return QDialog::eventFilter(watched, event);
}

Form::~Form() = default;

namespace {

// Labels lie on the window's surface, beneath every control, as the windows were designed: a
// caption that overlaps a button or a box never takes its clicks, and keeps its own (a tooltip,
// a link) where nothing covers it.
void placeLabelsBeneathControls(QWidget* window)
{
    QList<QWidget*> containers = window->findChildren<QWidget*>();
    containers.prepend(window);
    for (QWidget* container : containers) {
        const QObjectList children = container->children();
        // From the topmost down, so that the labels keep their order among themselves.
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            if (auto* label = qobject_cast<QLabel*>(*child))
                label->lower();
        }
    }
}

} // namespace

void Form::showEvent(QShowEvent* event)
{
    nameControlsByTheirTips(this);
    placeLabelsBeneathControls(this);
    // Without a default button no button may act as one (Qt would make the first one the
    // default); a focused button still takes Enter (keyPressEvent).
    if (!m_hasDefaultButton) {
        for (QPushButton* button : findChildren<QPushButton*>())
            button->setAutoDefault(false);
    }
    QDialog::showEvent(event);
}

void Form::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A window system without a window manager lets a window be made smaller than its
    // minimum; the window then sets itself back.
    const QSize allowed = size().expandedTo(minimumSizeHint().expandedTo(minimumSize()));
    if (!(windowState() & Qt::WindowMinimized) && !m_clientMinimum.isEmpty() && allowed != size())
        resize(allowed);
}

void Form::setClientSizeTw(int width, int height)
{
    resize(toPixels(width), toPixels(height) + (m_menuBar ? m_menuBar->sizeHint().height() : 0));
}

QWidget* Form::frontWindow()
{
    QWidget* active = QApplication::activeWindow();
    const auto* activeForm = qobject_cast<const Form*>(active);
    if (active && active->isVisible() && !(activeForm && activeForm->isClosed()))
        return active;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // Qt lists its top-level windows oldest first, each made as its widget is first shown.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
        for (QWidget* widget : widgets) {
            auto* form = qobject_cast<Form*>(widget);
            if (form && form->windowHandle() == *window && form->isVisible())
                return form;
        }
    }
    return nullptr;
}

void Form::showModeless()
{
    show();
    raise();
    activateWindow();
}

void Form::setVisible(bool visible)
{
    const bool showing = visible && !isVisible();
    QDialog::setVisible(visible);
    // Shown modal (by exec()): it comes to the front, and a test's handler is given it once its
    // loop runs.
    if (showing && isModal()) {
        activateWindow();
        ModalSeam::windowShown(this);
    }
}

void Form::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event); // a shown window is rejected
    if (event->isAccepted())
        m_closed = true;
}

void Form::done(int result)
{
    m_closed = true;
    QDialog::done(result); // hides the window, ends its exec(), and deletes it
}

void Form::setDefaultButton(QPushButton* button)
{
    button->setDefault(true);
    m_hasDefaultButton = true;
}

QMenuBar* Form::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        layout()->setMenuBar(m_menuBar);
    }
    return m_menuBar;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Qt's dialog would reject() on Esc: here only a cancel button closes the window.
    if (event->matches(QKeySequence::Cancel)) {
        if (m_cancelButton && m_cancelButton->isEnabled())
            m_cancelButton->click();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && !m_hasDefaultButton) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused && focused->isEnabled())
            focused->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ui
