#include "icons/PeIconGroups.h"

#include "icons/IconLimits.h"

#include <algorithm>

namespace icons {

namespace {

// The MS-DOS header: "MZ" at 0, the offset of the PE signature at 0x3C.
constexpr std::size_t DosHeaderSize = 64;
constexpr std::size_t PeOffsetField = 0x3C;
// "PE\0\0", then the file header: machine (2), section count (2), time stamp (4), symbol table
// (4), symbol count (4), size of the optional header (2), characteristics (2).
constexpr std::uint32_t PeSignature = 0x00004550;
constexpr std::size_t PeHeadSize = 24;
// The optional header: its magic tells PE32 from PE32+, which differ in where the data
// directories (address and size pairs; the third is the resource tree) and their count stand.
constexpr std::uint16_t Pe32Magic = 0x10b;
constexpr std::uint16_t Pe32PlusMagic = 0x20b;
constexpr std::size_t ResourceDirectoryIndex = 2;
// A section header: name (8), virtual size (4), virtual address (4), raw size (4), raw offset
// (4), then fields this reader does not need.
constexpr std::size_t SectionHeaderSize = 40;

// The resource tree: directories of 16 bytes (named and id entry counts at 12 and 14) followed
// by their 8-byte entries (name or id, then target). A set high bit on a name says it is a
// string; on a target, that it leads to another directory rather than to a data entry (16
// bytes: address, size, code page, reserved).
constexpr std::size_t DirectoryHeaderSize = 16;
constexpr std::size_t DirectoryEntrySize = 8;
constexpr std::size_t DataEntrySize = 16;
constexpr std::uint32_t HighBit = 0x80000000u;
constexpr std::uint32_t IconType = 3;
constexpr std::uint32_t GroupIconType = 14;

// A group: reserved (2), type (2, 1 for icons), count (2), then entries of 14 bytes that end in
// the byte count (4) and the id of the icon resource (2).
constexpr std::size_t GroupHeaderSize = 6;
constexpr std::size_t GroupEntrySize = 14;

} // namespace

bool PeIconGroups::looksLikeProgram(ByteView head)
{
    return head.contains(0, 2) && head.u8(0) == 'M' && head.u8(1) == 'Z';
}

bool PeIconGroups::load(ByteSource& file)
{
    *this = PeIconGroups();
    if (read(file))
        return true;
    *this = PeIconGroups();
    return false;
}

bool PeIconGroups::read(ByteSource& file)
{
    std::vector<std::uint8_t> buffer;
    if (!file.read(0, DosHeaderSize, buffer) || !looksLikeProgram(ByteView(buffer)))
        return false;
    const std::uint32_t peOffset = ByteView(buffer).u32(PeOffsetField);

    if (!file.read(peOffset, PeHeadSize, buffer))
        return false;
    const ByteView peHead(buffer);
    const std::size_t sectionCount = peHead.u16(6);
    const std::size_t optionalSize = peHead.u16(20);
    if (peHead.u32(0) != PeSignature || sectionCount == 0 || sectionCount > MaxSections)
        return false;

    if (!file.read(std::uint64_t(peOffset) + PeHeadSize, optionalSize + sectionCount * SectionHeaderSize, buffer))
        return false;
    const ByteView headers(buffer);
    std::size_t directoryCountField = 0;
    std::size_t directoriesAt = 0;
    switch (headers.u16(0)) {
    case Pe32Magic:
        directoryCountField = 92;
        directoriesAt = 96;
        break;
    case Pe32PlusMagic:
        directoryCountField = 108;
        directoriesAt = 112;
        break;
    default:
        return false;
    }
    const std::size_t resourceField = directoriesAt + ResourceDirectoryIndex * 8;
    if (optionalSize < resourceField + 8 || headers.u32(directoryCountField) <= ResourceDirectoryIndex)
        return false;
    const std::uint32_t treeRva = headers.u32(resourceField);

    const ByteView sections = headers.part(optionalSize, sectionCount * SectionHeaderSize);
    std::optional<std::size_t> resourceSection;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const ByteView section = sections.part(i * SectionHeaderSize, SectionHeaderSize);
        const std::uint32_t virtualSize = section.u32(8);
        const std::uint32_t address = section.u32(12);
        const std::uint32_t rawSize = section.u32(16);
        const std::uint32_t rawOffset = section.u32(20);
        // A file cut short of any of its sections is no program.
        if (rawSize != 0 && !file.contains(rawOffset, rawSize))
            return false;
        const std::uint64_t end = std::uint64_t(address) + std::max(virtualSize, rawSize);
        if (!resourceSection && treeRva != 0 && treeRva >= address && treeRva < end)
            resourceSection = i;
    }
    if (treeRva == 0)
        return true; // a program without resources
    if (!resourceSection)
        return false;

    const ByteView section = sections.part(*resourceSection * SectionHeaderSize, SectionHeaderSize);
    m_sectionRva = section.u32(12);
    m_sectionSize = section.u32(16);
    m_sectionStart = section.u32(20);
    m_treeOffset = treeRva - m_sectionRva;
    if (m_treeOffset >= m_sectionSize)
        return false;
    m_file = &file;

    const std::optional<std::vector<Entry>> root = entriesOf(0);
    if (!root)
        return false;
    for (const Entry& type : *root) {
        if (type.name != IconType && type.name != GroupIconType)
            continue;
        // A type that is no directory, or that leads back to the root, makes the tree unreadable.
        const std::uint32_t offset = type.target & ~HighBit;
        if (!(type.target & HighBit) || offset == 0)
            return false;
        if (type.name == IconType && !m_iconDirectory)
            m_iconDirectory = offset;
        if (type.name == GroupIconType && !m_groupDirectory)
            m_groupDirectory = offset;
    }

    if (m_groupDirectory) {
        const std::optional<std::vector<Entry>> groups = entriesOf(*m_groupDirectory);
        if (!groups)
            return false;
        m_groups.reserve(groups->size());
        for (const Entry& group : *groups)
            m_groups.push_back(group.target);
    }
    return true;
}

int PeIconGroups::groupCount() const
{
    int count = 0;
    for (const std::uint32_t target : m_groups) {
        if (dataUnder(target, *m_groupDirectory))
            ++count;
    }
    return count;
}

std::optional<PeIconGroups::Span> PeIconGroups::readableGroup(int index) const
{
    if (index < 0)
        return std::nullopt;
    for (const std::uint32_t target : m_groups) {
        const std::optional<Span> data = dataUnder(target, *m_groupDirectory);
        if (data && index-- == 0)
            return data;
    }
    return std::nullopt;
}

std::optional<std::vector<IconEntry>> PeIconGroups::group(int index) const
{
    const std::optional<Span> data = readableGroup(index);
    std::vector<std::uint8_t> buffer;
    if (!data || data->size < GroupHeaderSize || !m_file->read(data->offset, GroupHeaderSize, buffer))
        return std::nullopt;
    const ByteView header(buffer);
    const std::size_t count = header.u16(4);
    if (header.u16(2) != 1 || count == 0 || data->size - GroupHeaderSize < count * GroupEntrySize)
        return std::nullopt;
    if (!m_file->read(data->offset + GroupHeaderSize, count * GroupEntrySize, buffer))
        return std::nullopt;

    const ByteView entries(buffer);
    std::vector<IconEntry> images;
    images.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ByteView raw = entries.part(i * GroupEntrySize, GroupEntrySize);
        IconEntry entry = iconEntryHead(raw);
        entry.byteCount = raw.u32(8);
        entry.location = raw.u16(12);
        images.push_back(entry);
    }
    return images;
}

std::vector<std::uint8_t> PeIconGroups::icon(std::uint32_t id) const
{
    if (!m_iconDirectory)
        return {};
    if (!m_icons)
        m_icons = entriesOf(*m_iconDirectory).value_or(std::vector<Entry>());
    for (const Entry& entry : *m_icons) {
        if (entry.name != id)
            continue;
        const std::optional<Span> data = dataUnder(entry.target, *m_iconDirectory);
        std::vector<std::uint8_t> bytes;
        if (!data || data->size > MaxImageBytes || !m_file->read(data->offset, data->size, bytes))
            return {};
        return bytes;
    }
    return {};
}

// offset and length within the tree, which runs from its start to the end of the section's stored
// bytes.
bool PeIconGroups::readTree(std::uint64_t offset, std::uint64_t length, std::vector<std::uint8_t>& out) const
{
    const std::uint64_t treeSize = m_sectionSize - m_treeOffset;
    if (length > treeSize || offset > treeSize - length)
        return false;
    return m_file->read(m_sectionStart + m_treeOffset + offset, std::size_t(length), out);
}

// The entries of the directory at offset in the tree; nothing when they do not all lie in it.
std::optional<std::vector<PeIconGroups::Entry>> PeIconGroups::entriesOf(std::uint32_t directory) const
{
    std::vector<std::uint8_t> buffer;
    if (!readTree(directory, DirectoryHeaderSize, buffer))
        return std::nullopt;
    const std::size_t count = std::size_t(ByteView(buffer).u16(12)) + ByteView(buffer).u16(14);
    if (!readTree(std::uint64_t(directory) + DirectoryHeaderSize, count * DirectoryEntrySize, buffer))
        return std::nullopt;
    const ByteView raw(buffer);
    std::vector<Entry> entries(count);
    for (std::size_t i = 0; i < count; ++i)
        entries[i] = Entry{raw.u32(i * DirectoryEntrySize), raw.u32(i * DirectoryEntrySize + 4)};
    return entries;
}

// Below a name: a directory of languages whose first entry leads to the data. The walk goes no
// deeper than that, and a language directory that is the root or the type's own directory
// would be a loop, so it is refused.
std::optional<PeIconGroups::Span> PeIconGroups::dataUnder(std::uint32_t nameTarget, std::uint32_t typeDirectory) const
{
    const std::uint32_t languages = nameTarget & ~HighBit;
    if (!(nameTarget & HighBit) || languages == 0 || languages == typeDirectory)
        return std::nullopt;
    std::vector<std::uint8_t> buffer;
    if (!readTree(languages, DirectoryHeaderSize + DirectoryEntrySize, buffer))
        return std::nullopt;
    const std::size_t count = std::size_t(ByteView(buffer).u16(12)) + ByteView(buffer).u16(14);
    const std::uint32_t dataEntry = ByteView(buffer).u32(DirectoryHeaderSize + 4);
    const std::uint64_t treeSize = m_sectionSize - m_treeOffset;
    if (count == 0 || count * DirectoryEntrySize > treeSize - languages - DirectoryHeaderSize)
        return std::nullopt;
    if ((dataEntry & HighBit) || !readTree(dataEntry, DataEntrySize, buffer))
        return std::nullopt;

    const std::uint32_t rva = ByteView(buffer).u32(0);
    const std::uint32_t size = ByteView(buffer).u32(4);
    if (rva < m_sectionRva || rva - m_sectionRva > m_sectionSize || size > m_sectionSize - (rva - m_sectionRva))
        return std::nullopt;
    return Span{m_sectionStart + (rva - m_sectionRva), size};
}

} // namespace icons
