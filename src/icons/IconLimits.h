#pragma once

#include <cstdint>

namespace icons {

// Bounds past which a file is treated as unreadable rather than trusted: they keep a hostile
// file from costing more memory or time than a real one would.
constexpr int MaxImageSide = 1024;                 // icons stop at 256; a little room for odd ones
constexpr std::uint64_t MaxImageBytes = 16u << 20; // one image, in an .ico file or a program
constexpr int MaxSections = 96;

} // namespace icons
