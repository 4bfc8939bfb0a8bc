#pragma once

#include "icons/IconEntry.h"
#include "icons/IconFile.h"
#include "icons/IconGroupRef.h"
#include "icons/PeIconGroups.h"

#include <QIODevice>

#include <cstdint>
#include <memory>
#include <vector>

namespace icons {

// What opening one icon group of a file finds.
enum class GroupState {
    Read,        // the group's frames are listed
    NotIconFile, // the file is no program or icon file that can be read
    NoSuchGroup, // the index or identifier names no group of the file
    Damaged,     // the group is there, but its bytes are no icon group
};

// One icon group of a program file or of an icon file, its frames' bytes read when asked for.
class IconGroupFile {
public:
    // Opens the group which names in device (open, random-access; it must outlive this).
    GroupState open(QIODevice& device, const IconGroupRef& which);

    // The frames as the group's directory lists them; empty unless open() read the group.
    const std::vector<IconEntry>& entries() const { return m_entries; }

    // The bytes of frame i; empty when they cannot be read or are more than any image may be.
    std::vector<std::uint8_t> frameBytes(std::size_t i) const;

    // Its first length bytes, fewer where the frame is shorter; empty as frameBytes().
    std::vector<std::uint8_t> frameHead(std::size_t i, std::size_t length) const;

private:
    std::unique_ptr<DeviceSource> m_source;
    IconFileKind m_kind = IconFileKind::None;
    PeIconGroups m_program;
    std::vector<IconEntry> m_entries;
};

} // namespace icons
