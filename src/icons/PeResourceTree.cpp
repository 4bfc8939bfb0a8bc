#include "icons/PeResourceTree.h"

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
// by their 8-byte entries (name or id, then target). A set high bit on a target says it leads
// to another directory rather than to a data entry (16 bytes: address, size, code page,
// reserved).
constexpr std::size_t DirectoryHeaderSize = 16;
constexpr std::size_t DirectoryEntrySize = 8;
constexpr std::size_t DataEntrySize = 16;
constexpr std::uint32_t HighBit = 0x80000000u;

} // namespace

bool PeResourceTree::looksLikeProgram(ByteView head)
{
    return head.contains(0, 2) && head.u8(0) == 'M' && head.u8(1) == 'Z';
}

bool PeResourceTree::load(ByteSource& file)
{
    *this = PeResourceTree();
    if (read(file))
        return true;
    *this = PeResourceTree();
    return false;
}

bool PeResourceTree::read(ByteSource& file)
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

    std::optional<std::vector<Entry>> root = entriesOf(0);
    if (!root)
        return false;
    m_root = std::move(*root);
    return true;
}

std::optional<std::uint32_t> PeResourceTree::directoryOf(const Entry& type)
{
    const std::uint32_t offset = type.target & ~HighBit;
    if (!(type.target & HighBit) || offset == 0)
        return std::nullopt;
    return offset;
}

// offset and length within the tree, which runs from its start to the end of the section's stored
// bytes.
bool PeResourceTree::readTree(std::uint64_t offset, std::uint64_t length, std::vector<std::uint8_t>& out) const
{
    const std::uint64_t treeSize = m_sectionSize - m_treeOffset;
    if (!m_file || length > treeSize || offset > treeSize - length)
        return false;
    return m_file->read(m_sectionStart + m_treeOffset + offset, std::size_t(length), out);
}

std::optional<std::vector<PeResourceTree::Entry>> PeResourceTree::entriesOf(std::uint32_t directory) const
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

std::optional<PeResourceTree::Span> PeResourceTree::dataUnder(std::uint32_t nameTarget,
                                                              std::uint32_t typeDirectory) const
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

std::optional<std::vector<std::uint8_t>> PeResourceTree::bytesOf(const Span& span, std::uint64_t most) const
{
    std::vector<std::uint8_t> bytes;
    if (!m_file || span.size > most || !m_file->read(span.offset, span.size, bytes))
        return std::nullopt;
    return bytes;
}

bool PeResourceTree::readPart(const Span& span, std::uint64_t offset, std::size_t length,
                              std::vector<std::uint8_t>& out) const
{
    if (!m_file || length > span.size || offset > span.size - length)
        return false;
    return m_file->read(span.offset + offset, length, out);
}

} // namespace icons
