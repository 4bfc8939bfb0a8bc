#pragma once

#include <QString>

namespace ui::Clipboard {

// Empties the clipboard of every format.
void clear();
// Puts text on the clipboard as plain text, as it stands (line ends included).
void setText(const QString& text);

} // namespace ui::Clipboard
