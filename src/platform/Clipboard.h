#pragma once

#include <QString>

namespace platform::Clipboard {

// Empties the clipboard of every format.
void clear();
// Puts text on the clipboard as plain text, as it stands (line ends included).
void setText(const QString& text);

} // namespace platform::Clipboard
