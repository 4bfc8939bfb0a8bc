#pragma once

#include "ui/Form.h"

#include <optional>
#include <utility>

namespace ui {

// A new window of type W, hidden, with its load step run: how every window comes to be.
template <typename W, typename... Args> W& createForm(Args&&... args)
{
    auto* form = new W(std::forward<Args>(args)...);
    form->load();
    return *form;
}

// Shows form modal and returns what it announced through signal before it closed, if anything.
template <typename Result, typename W, typename Arg>
std::optional<Result> showForResult(W& form, void (W::*signal)(Arg))
{
    std::optional<Result> result;
    const QMetaObject::Connection taken = QObject::connect(&form, signal, [&result](Arg value) { result = value; });
    form.showModal();
    QObject::disconnect(taken);
    return result;
}

} // namespace ui
