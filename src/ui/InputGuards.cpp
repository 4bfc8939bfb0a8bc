/*
 * Two application-wide event filters keep input from reaching a window it was not meant for.
 * runBeforeFurtherInput installs an InputHold that swallows every click, key, wheel and
 * context-menu event aimed at one window or its children. It then queues a call on the application
 * object that deletes the hold before running the given call, so the hold lasts until the events
 * already queued are through. keepHeldKeysInTheirWindow installs one HeldKeys filter that
 * remembers, for each key, the window it went down in, and swallows auto-repeats that arrive in
 * another window.
 */
#include "ui/InputGuards.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <map>

namespace ui {

namespace {

// These are the events a user's click, key or wheel sends; paint, focus and all other events pass
// the hold.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// Drops the input on its way to one window until it is deleted.
class InputHold : public QObject {
public:
    explicit InputHold(QWidget& window)
        : m_window(&window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once the window is deleted the QPointer reads null, and nothing more is held.
        if (!m_window || !watched->isWidgetType() || !isInput(event->type()))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != m_window && !m_window->isAncestorOf(widget))
            return false;
        // Taken, so that no shortcut acts in the box's place either.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

private:
    QPointer<QWidget> m_window;
};

class HeldKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        QWidget* window = static_cast<QWidget*>(watched)->window();
        // A repeat is dropped only when its key went down in another window; a repeat of a key
        // with no recorded press passes.
        if (key->isAutoRepeat()) {
            const auto down = m_downIn.find(key->key());
            return down != m_downIn.end() && down->second != window;
        }
        // Example: Enter pressed in a box records that box. When the box closes, its QPointer
        // turns null and Enter's repeats in the next window no longer match, so they are dropped.
        // The release erases the entry, so the next press starts afresh.
        if (event->type() == QEvent::KeyPress)
            m_downIn[key->key()] = window;
        else
            m_downIn.erase(key->key());
        return false;
    }

private:
    // Each key down, with the window it went down in.
    std::map<int, QPointer<QWidget>> m_downIn;
};

} // namespace

void runBeforeFurtherInput(QWidget& window, std::function<void()> call)
{
    auto* hold = new InputHold(window);
    // Queued on the application, the lambda runs after the events already posted. The hold is
    // deleted before call runs, so call's own effects and later input get through.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [hold, call = std::move(call)] {
            delete hold;
            call();
        },
        Qt::QueuedConnection);
}

void keepHeldKeysInTheirWindow()
{
    // A function-local static: the filter is made and installed on the first call only. It is
    // parented to the application, so it lives as long as the application does.
    static HeldKeys* const installed = [] {
        auto* keys = new HeldKeys(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keys);
        return keys;
    }();
    Q_UNUSED(installed);
}

} // namespace ui
