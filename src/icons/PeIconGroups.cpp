/*
 * Finds a program's icon groups through its resource tree and reads group directories and icon
 * images. load() must succeed first. It notes the first directory of the icon type and of the
 * group-icon type, and lists the group directory's entries. Counting, position lookup and
 * identifier lookup all filter those entries with the same dataUnder test, so they skip the same
 * unreadable groups. groupEntries() turns a group's 14-byte entries into IconEntry values whose
 * location is an icon resource id, and icon() and iconHead() resolve that id in the icon type's
 * directory, which is read once, lazily.
 */
#include "icons/PeIconGroups.h"

#include "icons/IconLimits.h"

#include <algorithm>

namespace icons {

namespace {

// A set high bit on a name says it is a string, which no identifier names.
constexpr std::uint32_t HighBit = 0x80000000u;

// A group: reserved (2), type (2, 1 for icons), count (2), then entries of 14 bytes that end in
// the byte count (4) and the id of the icon resource (2).
constexpr std::size_t GroupHeaderSize = 6;
constexpr std::size_t GroupEntrySize = 14;

} // namespace

bool PeIconGroups::load(ByteSource& file)
{
    *this = PeIconGroups();
    if (!m_tree.load(file))
        return false;
    for (const PeResourceTree::Entry& type : m_tree.root()) {
        if (type.name != PeResourceTree::IconType && type.name != PeResourceTree::GroupIconType)
            continue;
        // A type that is no directory, or that leads back to the root, makes the tree unreadable.
        const std::optional<std::uint32_t> directory = PeResourceTree::directoryOf(type);
        if (!directory) {
            *this = PeIconGroups();
            return false;
        }
        // A repeated type entry must still be a directory, but only the first one of each type is
        // used.
        if (type.name == PeResourceTree::IconType && !m_iconDirectory)
            m_iconDirectory = directory;
        if (type.name == PeResourceTree::GroupIconType && !m_groupDirectory)
            m_groupDirectory = directory;
    }

    // A program with no group-icon type loads with zero groups.
    if (m_groupDirectory) {
        std::optional<std::vector<PeResourceTree::Entry>> groups = m_tree.entriesOf(*m_groupDirectory);
        if (!groups) {
            *this = PeIconGroups();
            return false;
        }
        m_groups = std::move(*groups);
    }
    return true;
}

int PeIconGroups::groupCount() const
{
    return int(std::count_if(m_groups.begin(), m_groups.end(), [this](const PeResourceTree::Entry& group) {
        // The same test readableGroup applies, so each position below this count finds a group.
        return m_tree.dataUnder(group.target, *m_groupDirectory).has_value();
    }));
}

std::optional<PeResourceTree::Span> PeIconGroups::readableGroup(const IconGroupRef& which) const
{
    // Unreadable groups do not consume a position: with A unreadable, then B and C, position 1
    // passes A, drops to 0 at B and returns C.
    std::uint32_t position = which.number;
    for (const PeResourceTree::Entry& group : m_groups) {
        const bool named = which.kind == IconGroupRef::Kind::Identifier;
        // Identifier lookups skip string names and other ids, and the short-circuit below leaves
        // position untouched.
        if (named && ((group.name & HighBit) || group.name != which.number))
            continue;
        const std::optional<PeResourceTree::Span> data = m_tree.dataUnder(group.target, *m_groupDirectory);
        if (data && (named || position-- == 0))
            return data;
    }
    return std::nullopt;
}

PeIconGroups::GroupEntries PeIconGroups::groupEntries(const IconGroupRef& which) const
{
    const std::optional<PeResourceTree::Span> data = readableGroup(which);
    // No readable group gives the default, Missing.
    if (!data)
        return {};
    // From here the group exists, so each failure reports Damaged.
    GroupEntries result{Found::Damaged, {}};
    std::vector<std::uint8_t> buffer;
    if (!m_tree.readPart(*data, 0, GroupHeaderSize, buffer))
        return result;
    const ByteView header(buffer);
    const std::size_t count = header.u16(4);
    // Type 1 marks an icon group, and an empty group counts as damaged. All entries come in one
    // read of count × 14 bytes, which fails if it runs past the group's bytes.
    if (header.u16(2) != 1 || count == 0 || !m_tree.readPart(*data, GroupHeaderSize, count * GroupEntrySize, buffer))
        return result;

    const ByteView entries(buffer);
    result.entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ByteView raw = entries.part(i * GroupEntrySize, GroupEntrySize);
        // The entry's leading fields are read like an icon-file entry's. Then come the byte count
        // at 8 and the 16-bit resource id at 12.
        IconEntry entry = iconEntryHead(raw);
        entry.byteCount = raw.u32(8);
        entry.location = raw.u16(12);
        result.entries.push_back(entry);
    }
    result.found = Found::Group;
    return result;
}

std::optional<std::vector<IconEntry>> PeIconGroups::group(int index) const
{
    if (index < 0)
        return std::nullopt;
    // Negative indices are rejected before the cast to a position.
    GroupEntries read = groupEntries(IconGroupRef::position(std::uint32_t(index)));
    if (read.found != Found::Group)
        return std::nullopt;
    return std::move(read.entries);
}

std::optional<PeResourceTree::Span> PeIconGroups::iconSpan(std::uint32_t id) const
{
    if (!m_iconDirectory)
        return std::nullopt;
    // Cached in the mutable member on first use; a failed read caches an empty list, so later
    // lookups find nothing without rereading.
    if (!m_icons)
        m_icons = m_tree.entriesOf(*m_iconDirectory).value_or(std::vector<PeResourceTree::Entry>());
    for (const PeResourceTree::Entry& entry : *m_icons) {
        // The first entry whose name equals id wins.
        if (entry.name == id)
            return m_tree.dataUnder(entry.target, *m_iconDirectory);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> PeIconGroups::icon(std::uint32_t id) const
{
    const std::optional<PeResourceTree::Span> data = iconSpan(id);
    if (!data)
        return {};
    // bytesOf refuses a span over MaxImageBytes before reading any of it.
    return m_tree.bytesOf(*data, MaxImageBytes).value_or(std::vector<std::uint8_t>());
}

std::vector<std::uint8_t> PeIconGroups::iconHead(std::uint32_t id, std::size_t length) const
{
    const std::optional<PeResourceTree::Span> data = iconSpan(id);
    std::vector<std::uint8_t> bytes;
    // As in icon(), an oversized resource gives nothing even for a short head, and length is
    // clamped to the resource's size.
    if (!data || data->size > MaxImageBytes
        || !m_tree.readPart(*data, 0, std::min<std::size_t>(length, data->size), bytes))
        return {};
    return bytes;
}

} // namespace icons
