#pragma once

#include "icons/ByteView.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace icons {

// Pixels as 0xAARRGGBB (not premultiplied), top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// The bytes of one icon image are either a device-independent bitmap (a header, a palette for
// up to 8 bits a pixel, the colour rows and the AND mask, rows bottom first) or a PNG file.

// Decodes a bitmap of 1, 4, 8, 24 or 32 bits a pixel. Nothing for any other layout, a
// truncated one, or sides beyond MaxImageSide.
std::optional<Pixels> decodeDibIcon(ByteView bytes);

// True when bytes begin with the PNG signature.
bool isPng(ByteView bytes);

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size the PNG's header chunk gives, read before anything decodes the picture; nothing
// when the header chunk is missing.
std::optional<PngSize> pngSize(ByteView bytes);

} // namespace icons
