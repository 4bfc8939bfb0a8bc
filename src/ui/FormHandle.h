#pragma once

#include "ui/Form.h"

#include <optional>
#include <utility>

namespace ui {

// A new window of type W, hidden. It deletes itself once closed: the caller holds it by
// reference and never owns it.
template <typename W, typename... Args> W& createForm(Args&&... args) { return *new W(std::forward<Args>(args)...); }

// Runs form modal (it is gone afterwards) and returns what it announced through signal before
// it closed, if anything.
template <typename Result, typename W, typename Arg>
std::optional<Result> showForResult(W& form, void (W::*signal)(Arg))
{
    std::optional<Result> result;
    QObject::connect(&form, signal, [&result](Arg value) { result = value; });
    form.exec();
    return result;
}

} // namespace ui
