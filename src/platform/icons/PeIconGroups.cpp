#include "platform/icons/PeIconGroups.h"

#include "platform/icons/IconLimits.h"

#include <algorithm>

namespace platform::icons {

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

    if (!file.read(std::uint64_t(peOffset) + PeHeadSize,
            optionalSize + sectionCount * SectionHeaderSize, buffer))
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
    const std::uint32_t rawSize = section.u32(16);
    m_sectionRva = section.u32(12);
    m_treeOffset = treeRva - m_sectionRva;
    if (rawSize > MaxResourceSectionBytes || m_treeOffset >= rawSize
        || !file.read(section.u32(20), rawSize, m_section))
        return false;

    const std::optional<Directory> root = directoryAt(0);
    if (!root)
        return false;
    for (std::size_t i = 0; i < root->entryCount; ++i) {
        const Entry type = entryOf(*root, i);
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
        const std::optional<Directory> groups = directoryAt(*m_groupDirectory);
        if (!groups)
            return false;
        m_groups.reserve(groups->entryCount);
        for (std::size_t i = 0; i < groups->entryCount; ++i)
            m_groups.push_back(entryOf(*groups, i).target);
    }
    return true;
}

std::optional<std::vector<IconEntry>> PeIconGroups::group(int index) const
{
    if (index < 0 || index >= groupCount() || !m_groupDirectory)
        return std::nullopt;
    const ByteView data = dataUnder(m_groups[std::size_t(index)], *m_groupDirectory);
    if (!data.contains(0, GroupHeaderSize) || data.u16(2) != 1)
        return std::nullopt;
    const std::size_t count = data.u16(4);
    if (count == 0 || !data.contains(GroupHeaderSize, count * GroupEntrySize))
        return std::nullopt;

    std::vector<IconEntry> images;
    images.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ByteView raw = data.part(GroupHeaderSize + i * GroupEntrySize, GroupEntrySize);
        IconEntry entry = iconEntryHead(raw);
        entry.byteCount = raw.u32(8);
        entry.location = raw.u16(12);
        images.push_back(entry);
    }
    return images;
}

ByteView PeIconGroups::icon(std::uint32_t id) const
{
    if (!m_iconDirectory)
        return {};
    const std::optional<Directory> icons = directoryAt(*m_iconDirectory);
    if (!icons)
        return {};
    for (std::size_t i = 0; i < icons->entryCount; ++i) {
        const Entry entry = entryOf(*icons, i);
        if (entry.name == id)
            return dataUnder(entry.target, *m_iconDirectory);
    }
    return {};
}

ByteView PeIconGroups::tree() const
{
    return ByteView(m_section).part(m_treeOffset, m_section.size() - m_treeOffset);
}

std::optional<PeIconGroups::Directory> PeIconGroups::directoryAt(std::uint32_t offset) const
{
    const ByteView t = tree();
    if (!t.contains(offset, DirectoryHeaderSize))
        return std::nullopt;
    const std::size_t count = std::size_t(t.u16(offset + 12)) + t.u16(offset + 14);
    if (!t.contains(std::uint64_t(offset) + DirectoryHeaderSize, count * DirectoryEntrySize))
        return std::nullopt;
    return Directory { offset, count };
}

PeIconGroups::Entry PeIconGroups::entryOf(const Directory& directory, std::size_t i) const
{
    const std::uint64_t at = std::uint64_t(directory.offset) + DirectoryHeaderSize + i * DirectoryEntrySize;
    return Entry { tree().u32(at), tree().u32(at + 4) };
}

// Below a name: a directory of languages whose first entry leads to the data. The walk goes no
// deeper than that, and a language directory that is the root or the type's own directory
// would be a loop, so it is refused.
ByteView PeIconGroups::dataUnder(std::uint32_t nameTarget, std::uint32_t typeDirectory) const
{
    const std::uint32_t offset = nameTarget & ~HighBit;
    if (!(nameTarget & HighBit) || offset == 0 || offset == typeDirectory)
        return {};
    const std::optional<Directory> languages = directoryAt(offset);
    if (!languages || languages->entryCount == 0)
        return {};
    const std::uint32_t dataEntry = entryOf(*languages, 0).target;
    const ByteView t = tree();
    if ((dataEntry & HighBit) || !t.contains(dataEntry, DataEntrySize))
        return {};
    const std::uint32_t rva = t.u32(dataEntry);
    const std::uint32_t size = t.u32(std::uint64_t(dataEntry) + 4);
    if (rva < m_sectionRva)
        return {};
    return ByteView(m_section).part(rva - m_sectionRva, size);
}

} // namespace platform::icons
