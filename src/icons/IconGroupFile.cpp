/*
 * Opens one icon group of a program or icon file, then reads its frames' bytes on request. open()
 * identifies the file by content, keeps the source, the kind and the program reader, and lists the
 * group's entries; frameBytes() and frameHead() rely on that state and send program frames to the
 * resource reader by id and icon-file frames to plain reads at a file offset.
 */
#include "icons/IconGroupFile.h"

#include "icons/IcoDirectory.h"
#include "icons/IconLimits.h"

#include <algorithm>

namespace icons {

GroupState IconGroupFile::open(QIODevice& device, const IconGroupRef& which)
{
    // Reset first, so a failed open leaves no entries and every later frame read returns empty.
    m_entries.clear();
    m_kind = IconFileKind::None;
    if (!isRandomAccess(device))
        return GroupState::NotIconFile;
    m_source = std::make_unique<DeviceSource>(device);
    m_kind = iconFileKind(*m_source);
    switch (m_kind) {
    case IconFileKind::Program: {
        if (!m_program.load(*m_source))
            return GroupState::NotIconFile;
        // Here each entry's location is an icon resource id, not a file offset.
        PeIconGroups::GroupEntries group = m_program.groupEntries(which);
        if (group.found == PeIconGroups::Found::Missing)
            return GroupState::NoSuchGroup;
        if (group.found == PeIconGroups::Found::Damaged)
            return GroupState::Damaged;
        m_entries = std::move(group.entries);
        return GroupState::Read;
    }
    case IconFileKind::IconFile: {
        // An icon file is one group, which no identifier names.
        if (which != IconGroupRef::position(0))
            return GroupState::NoSuchGroup;
        std::optional<std::vector<IconEntry>> images = readIcoDirectory(*m_source);
        if (!images)
            return GroupState::Damaged;
        m_entries = std::move(*images);
        return GroupState::Read;
    }
    case IconFileKind::None:
        break;
    }
    return GroupState::NotIconFile;
}

std::vector<std::uint8_t> IconGroupFile::frameHead(std::size_t i, std::size_t length) const
{
    if (i >= m_entries.size())
        return {};
    const IconEntry& entry = m_entries[i];
    if (m_kind == IconFileKind::Program)
        return m_program.iconHead(entry.location, length);
    std::vector<std::uint8_t> bytes;
    // For an icon file, location is a file offset; asking 16 bytes of a 10-byte frame reads 10.
    const std::size_t wanted = std::min<std::size_t>(length, entry.byteCount);
    // The size bound is checked before reading, so even a short head of an oversized frame is
    // refused.
    if (entry.byteCount > MaxImageBytes || !m_source->read(entry.location, wanted, bytes))
        return {};
    return bytes;
}

std::vector<std::uint8_t> IconGroupFile::frameBytes(std::size_t i) const
{
    if (i >= m_entries.size())
        return {};
    if (m_kind == IconFileKind::Program)
        return m_program.icon(m_entries[i].location);
    // Icon-file frames reuse frameHead with their full byte count, so the same bound applies.
    return frameHead(i, m_entries[i].byteCount);
}

} // namespace icons
