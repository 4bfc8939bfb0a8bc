#pragma once

#include "icons/ByteView.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace icons {

// What an icon directory (of an .ico file, or an icon group of a program) says about one image.
struct IconEntry {
    int width = 0; // 1 to 256
    int height = 0;
    int bitCount = 0; // 0 when the entry does not say
    std::uint32_t byteCount = 0;
    // An .ico file: the offset of the image in the file. A group: the id of the icon resource.
    std::uint32_t location = 0;
};

// Reads the width, height, colour count, reserved, planes and bit count fields that both kinds of
// directory entry begin with (their first 8 bytes).
IconEntry iconEntryHead(ByteView entry);

// The indexes of entries, best first for drawing at size x size: the exact size, deepest first;
// then the larger, then the deeper ones. Equal entries keep their order.
std::vector<std::size_t> preferenceOrder(const std::vector<IconEntry>& entries, int size);

} // namespace icons
