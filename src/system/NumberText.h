#pragma once

#include <QString>

namespace sys {

// A count or a size as people read it: digits in groups of three, "2,165,047,296".
QString withDigitGroups(qint64 n);

} // namespace sys
