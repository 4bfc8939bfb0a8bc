#pragma once

#include "platform/Form.h"

#include <QPointer>

namespace platform {

// Where a window is reached from: touching it creates it hidden and runs its load step; after
// it closed, the next touch creates it afresh.
template <typename T>
class FormHandle {
public:
    T& get()
    {
        if (!exists()) {
            m_form = new T();
            m_form->load();
        }
        return *m_form;
    }
    bool exists() const { return m_form && !m_form->isDiscarded(); }
    bool isShowing() const { return exists() && m_form->isVisible(); }
    T* ifExists() const { return exists() ? m_form.data() : nullptr; }

private:
    QPointer<T> m_form;
};

} // namespace platform
