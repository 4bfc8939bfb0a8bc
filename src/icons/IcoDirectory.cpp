#include "icons/IcoDirectory.h"

namespace icons {

namespace {

// The icon file's header: reserved (2), type (2, 1 for icons), image count (2).
constexpr std::size_t HeaderSize = 6;
// Each directory entry: width, height, colour count, reserved (1 each), planes (2),
// bit count (2), byte count of the image (4), offset of the image in the file (4).
constexpr std::size_t EntrySize = 16;

} // namespace

bool looksLikeIcoFile(ByteView head) { return head.contains(0, HeaderSize) && head.u16(0) == 0 && head.u16(2) == 1; }

std::optional<std::vector<IconEntry>> readIcoDirectory(ByteSource& file)
{
    std::vector<std::uint8_t> header;
    if (!file.read(0, HeaderSize, header) || !looksLikeIcoFile(ByteView(header)))
        return std::nullopt;
    const std::size_t count = ByteView(header).u16(4);
    if (count == 0)
        return std::nullopt;

    std::vector<std::uint8_t> table;
    if (!file.read(HeaderSize, count * EntrySize, table))
        return std::nullopt;
    const ByteView entries(table);

    std::vector<IconEntry> images;
    images.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ByteView raw = entries.part(i * EntrySize, EntrySize);
        IconEntry entry = iconEntryHead(raw);
        entry.byteCount = raw.u32(8);
        entry.location = raw.u32(12);
        if (entry.byteCount == 0 || !file.contains(entry.location, entry.byteCount))
            return std::nullopt;
        images.push_back(entry);
    }
    return images;
}

} // namespace icons
