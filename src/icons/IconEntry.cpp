#include "icons/IconEntry.h"

#include <algorithm>
#include <tuple>

namespace icons {

IconEntry iconEntryHead(ByteView data)
{
    IconEntry entry;
    // A width or height byte of 0 stands for 256.
    entry.width = data.u8(0) == 0 ? 256 : data.u8(0);
    entry.height = data.u8(1) == 0 ? 256 : data.u8(1);
    entry.bitCount = data.u16(6);
    if (entry.bitCount == 0) {
        // Older files leave the bit count at 0 and give the palette size instead.
        for (int colours = data.u8(2); colours > 1; colours >>= 1)
            ++entry.bitCount;
    }
    return entry;
}

std::vector<std::size_t> preferenceOrder(const std::vector<IconEntry>& entries, int size)
{
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto rank = [&](std::size_t i) {
        const IconEntry& e = entries[i];
        const bool exact = e.width == size && e.height == size;
        return std::make_tuple(exact, e.width * e.height, e.bitCount);
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rank(a) > rank(b); });
    return order;
}

} // namespace icons
