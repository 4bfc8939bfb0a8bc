#pragma once

#include "platform/Form.h"

#include <utility>

namespace platform {

// A new window of type W, hidden, with its load step run: how every window comes to be.
template <typename W, typename... Args> W& createForm(Args&&... args)
{
    auto* form = new W(std::forward<Args>(args)...);
    form->load();
    return *form;
}

} // namespace platform
