/*
 * Lets a button's Alt+letter click it even when Qt reports the shortcut as ambiguous. A filter
 * object, child of the button and installed on it, takes only ambiguous Shortcut events and clicks
 * the button when it is enabled.
 */
#include "ui/SharedMnemonic.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcutEvent>

namespace ui {

namespace {

class SharedMnemonicPress : public QObject {
public:
    explicit SharedMnemonicPress(QAbstractButton* button)
        : QObject(button)
        , m_button(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_button || event->type() != QEvent::Shortcut)
            return false;
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        if (m_button->isEnabled())
            m_button->click();
        // Consumed even when disabled, so Qt's own focus move never runs.
        return true;
    }

private:
    QAbstractButton* m_button;
};

} // namespace

// Owned by the button, so it is deleted with it.
void pressOnSharedMnemonic(QAbstractButton* button) { new SharedMnemonicPress(button); }

} // namespace ui
