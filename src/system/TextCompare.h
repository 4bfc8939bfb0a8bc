#pragma once

#include <QString>

namespace sys {

// The comparison the windows mean by "ignoring case": Unicode case folding, so full-width
// letters fold too ("Ｍｅｎｕ" equals "ｍｅｎｕ").
inline bool sameTextIgnoringCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Folds text in place for comparing ignoring case as above, unit by unit: each character by its
// simple case folding, so the length stays.
void foldCase(QChar* text, qsizetype length);

} // namespace sys
