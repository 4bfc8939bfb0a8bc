#pragma once

#include "platform/icons/ByteSource.h"
#include "platform/icons/ByteView.h"
#include "platform/icons/IconEntry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::icons {

// The icon groups of a Windows program file (PE32 or PE32+) in the order its resource directory
// lists them. Reads the headers, the section table and the resource section, nothing more, so a
// large program costs what a small one does.
class PeIconGroups {
public:
    // True when head (the first bytes of a file) begins like a program file.
    static bool looksLikeProgram(ByteView head);

    // False when file is no program file that can be read; it then has no groups.
    bool load(ByteSource& file);

    int groupCount() const { return static_cast<int>(m_groups.size()); }

    // The images the index-th group lists, each entry's location being the id of its icon
    // resource. Nothing when the group cannot be read.
    std::optional<std::vector<IconEntry>> group(int index) const;

    // The bytes of the icon resource with that id; an empty view when there is none or it does
    // not lie inside the resource section.
    ByteView icon(std::uint32_t id) const;

private:
    struct Directory {
        std::uint32_t offset = 0; // from the start of the resource tree
        std::size_t entryCount = 0;
    };
    struct Entry {
        std::uint32_t name = 0;
        std::uint32_t target = 0;
    };

    bool read(ByteSource& file);
    ByteView tree() const;
    std::optional<Directory> directoryAt(std::uint32_t offset) const;
    Entry entryOf(const Directory& directory, std::size_t i) const;
    ByteView dataUnder(std::uint32_t nameTarget, std::uint32_t typeDirectory) const;

    std::vector<std::uint8_t> m_section;
    std::uint32_t m_sectionRva = 0;
    std::uint32_t m_treeOffset = 0; // where the resource tree starts in m_section
    std::vector<std::uint32_t> m_groups; // each group's name-level target, in directory order
    std::optional<std::uint32_t> m_groupDirectory;
    std::optional<std::uint32_t> m_iconDirectory;
};

} // namespace platform::icons
