/*
 * Builds the version text: 1, 2, 3 gives "Ver 1.2.3".
 */
#include "windows/AboutTexts.h"

namespace AboutTexts {

QString versionText(int major, int minor, int revision)
{
    return QStringLiteral("Ver %1.%2.%3").arg(major).arg(minor).arg(revision);
}

} // namespace AboutTexts
