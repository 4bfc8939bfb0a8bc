#include "system/Wildcard.h"

#include "system/CharacterNames.h"

namespace sys {

bool matchesWildcard(QStringView name, QStringView wildcard)
{
    qsizetype n = 0, w = 0;
    // Where the last "*" was and where in name it has got to, to try it one character longer.
    qsizetype starAt = -1, starMatchedUpTo = 0;
    while (n < name.size()) {
        if (w < wildcard.size() && wildcard[w] == u'*') {
            starAt = w++;
            starMatchedUpTo = n;
        } else if (w < wildcard.size() && wildcard[w] == u'?') {
            ++w;
            n += characterLength(name, n);
        } else if (w < wildcard.size() && wildcard[w] == name[n]) {
            ++w;
            ++n;
        } else if (starAt != -1) {
            w = starAt + 1;
            starMatchedUpTo += characterLength(name, starMatchedUpTo);
            n = starMatchedUpTo;
        } else {
            return false;
        }
    }
    while (w < wildcard.size() && wildcard[w] == u'*')
        ++w;
    return w == wildcard.size();
}

} // namespace sys
