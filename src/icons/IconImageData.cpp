#include "icons/IconImageData.h"

#include "icons/IconLimits.h"

namespace icons {

namespace {

// The bitmap header: header size (4), width (4), height of colour rows and mask together (4),
// planes (2), bits a pixel (2), compression (4, 0 for none), image size (4), resolution (8),
// colours used (4), important colours (4). Larger headers extend it at the end.
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::uint32_t NoCompression = 0;
constexpr std::uint32_t Opaque = 0xFF000000u;

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

} // namespace

std::optional<Pixels> decodeDibIcon(ByteView dib)
{
    if (!dib.contains(0, InfoHeaderSize))
        return std::nullopt;
    const std::uint32_t headerSize = dib.u32(0);
    const std::int32_t width = dib.i32(4);
    const std::int32_t bothHeights = dib.i32(8);
    const int bits = dib.u16(14);
    const std::uint32_t compression = dib.u32(16);
    const std::uint32_t coloursUsed = dib.u32(32);
    if (headerSize < InfoHeaderSize || !dib.contains(0, headerSize))
        return std::nullopt;
    if (width < 1 || width > MaxImageSide || bothHeights < 2 || bothHeights / 2 > MaxImageSide)
        return std::nullopt;
    if (compression != NoCompression || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return std::nullopt;
    const int height = bothHeights / 2;

    std::vector<std::uint32_t> palette;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        if (coloursUsed > most)
            return std::nullopt;
        const std::size_t count = coloursUsed != 0 ? coloursUsed : most;
        const ByteView entries = dib.part(headerSize, count * 4);
        if (entries.empty())
            return std::nullopt;
        for (std::size_t i = 0; i < count; ++i)
            palette.push_back(Opaque | rgb(entries.u8(i * 4 + 2), entries.u8(i * 4 + 1), entries.u8(i * 4)));
    }

    const std::uint64_t colourStride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t maskStride = (std::uint64_t(width) + 31) / 32 * 4;
    const std::uint64_t coloursAt = headerSize + palette.size() * 4;
    const ByteView colours = dib.part(coloursAt, colourStride * height);
    const ByteView mask = dib.part(coloursAt + colourStride * height, maskStride * height);
    // A 32-bit image carries its own alpha and may leave the mask out; the others may not.
    if (colours.empty() || (mask.empty() && bits != 32))
        return std::nullopt;

    Pixels out{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const std::uint64_t row = std::uint64_t(height - 1 - y) * colourStride;
        std::uint32_t* line = out.argb.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                const std::uint64_t bit = std::uint64_t(x) * bits;
                const int shift = 8 - bits - int(bit % 8);
                const std::size_t index = (colours.u8(row + bit / 8) >> shift) & ((1u << bits) - 1);
                line[x] = index < palette.size() ? palette[index] : Opaque;
            } else if (bits == 24) {
                const std::uint64_t at = row + std::uint64_t(x) * 3;
                line[x] = Opaque | rgb(colours.u8(at + 2), colours.u8(at + 1), colours.u8(at));
            } else {
                const std::uint64_t at = row + std::uint64_t(x) * 4;
                const std::uint8_t alpha = colours.u8(at + 3);
                anyAlpha = anyAlpha || alpha != 0;
                line[x] = std::uint32_t(alpha) << 24 | rgb(colours.u8(at + 2), colours.u8(at + 1), colours.u8(at));
            }
        }
    }

    // A 32-bit image whose alpha bytes are all 0 predates alpha: there, as in every image of
    // fewer bits, the mask alone says what shows (a set bit is transparent).
    if (bits != 32 || !anyAlpha) {
        for (int y = 0; y < height; ++y) {
            const std::uint64_t row = std::uint64_t(height - 1 - y) * maskStride;
            std::uint32_t* line = out.argb.data() + std::size_t(y) * width;
            for (int x = 0; x < width; ++x) {
                const bool clear = !mask.empty() && (mask.u8(row + x / 8) >> (7 - x % 8) & 1);
                line[x] = (line[x] & 0x00FFFFFFu) | (clear ? 0 : Opaque);
            }
        }
    }
    return out;
}

bool isPng(ByteView bytes)
{
    if (!bytes.contains(0, sizeof PngSignature))
        return false;
    for (std::size_t i = 0; i < sizeof PngSignature; ++i) {
        if (bytes.u8(i) != PngSignature[i])
            return false;
    }
    return true;
}

std::optional<PngSize> pngSize(ByteView bytes)
{
    // After the signature: the header chunk's length (4) and tag (4), then width and height.
    if (!isPng(bytes) || !bytes.contains(8, 16) || bytes.u8(12) != 'I' || bytes.u8(13) != 'H' || bytes.u8(14) != 'D'
        || bytes.u8(15) != 'R')
        return std::nullopt;
    return PngSize{bytes.u32be(16), bytes.u32be(20)};
}

} // namespace icons
