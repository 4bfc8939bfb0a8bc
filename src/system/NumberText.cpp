/*
 * Formats a signed number with commas between groups of three digits.
 */
#include "system/NumberText.h"

namespace sys {

QString withDigitGroups(qint64 n)
{
    QString digits = QString::number(n);
    const qsizetype first = digits.startsWith(u'-') ? 1 : 0;
    // For "-1234", at starts at 2, past the sign, and gives "-1,234".
    for (qsizetype at = digits.size() - 3; at > first; at -= 3)
        digits.insert(at, u',');
    return digits;
}

} // namespace sys
