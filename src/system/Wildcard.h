#pragma once

#include <QStringView>

namespace sys {

// Whether name matches wildcard: "*" stands for any run of characters, "?" for one character,
// every other character for itself. For matching ignoring case, fold both first (foldCase).
bool matchesWildcard(QStringView name, QStringView wildcard);

} // namespace sys
