/*
 * Parses an index digit by digit into a position or an identifier.
 */
#include "icons/IconGroupRef.h"

namespace icons {

std::optional<IconGroupRef> iconGroupRefOf(QStringView index)
{
    if (index.isEmpty())
        return IconGroupRef::position(0);
    // "7" gives position 7, "-7" identifier 7, and a lone "-" leaves no digits.
    const bool identifier = index.front() == u'-';
    const QStringView digits = identifier ? index.mid(1) : index;
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + std::uint64_t(c.unicode() - u'0');
        // Checking after each digit keeps number far below 64-bit overflow.
        if (number > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return IconGroupRef{identifier ? IconGroupRef::Kind::Identifier : IconGroupRef::Kind::Position,
                        std::uint32_t(number)};
}

} // namespace icons
