#pragma once

#include <QString>

namespace platform {

// The comparison the windows mean by "ignoring case": Unicode case folding, so full-width
// letters fold too ("Ｍｅｎｕ" equals "ｍｅｎｕ").
inline bool sameTextIgnoringCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace platform
