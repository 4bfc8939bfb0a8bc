#pragma once

#include "icons/ByteSource.h"
#include "icons/ByteView.h"
#include "icons/IconEntry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace icons {

// The icon groups of a Windows program file (PE32 or PE32+) in the order its resource directory
// lists them. Reads straight from the file only what a question needs: the headers, the
// directories on the way, the group, the image. A program of gigabytes costs what a small one
// does, in time and in memory.
//
// A group can be read when its name leads to a directory of languages (lying wholly in the
// resource tree, and neither the root nor the group type's own directory, which would be a loop)
// whose first entry leads to a data entry whose bytes lie in the resource section. Only such
// groups are counted and indexed, so the count and the images agree: group(i) for i below the
// count fails only when the group's own bytes are no group.
class PeIconGroups {
public:
    // True when head (the first bytes of a file) begins like a program file.
    static bool looksLikeProgram(ByteView head);

    // Reads the headers and the resource tree's root. False when file is no program file that can
    // be read; it then has no groups. Later questions read from file, which must outlive them.
    bool load(ByteSource& file);

    // The number of groups that can be read.
    int groupCount() const;

    // The images the index-th group that can be read lists, each entry's location being the id of
    // its icon resource. Nothing when there is no such group or its bytes are no group.
    std::optional<std::vector<IconEntry>> group(int index) const;

    // The bytes of the icon resource with that id; empty when there is none, it cannot be read,
    // or it is larger than any image may be.
    std::vector<std::uint8_t> icon(std::uint32_t id) const;

private:
    // Where a resource's bytes lie in the file.
    struct Span {
        std::uint64_t offset = 0;
        std::uint32_t size = 0;
    };
    struct Entry {
        std::uint32_t name = 0;
        std::uint32_t target = 0;
    };

    bool read(ByteSource& file);
    bool readTree(std::uint64_t offset, std::uint64_t length, std::vector<std::uint8_t>& out) const;
    std::optional<std::vector<Entry>> entriesOf(std::uint32_t directory) const;
    std::optional<Span> dataUnder(std::uint32_t nameTarget, std::uint32_t typeDirectory) const;
    std::optional<Span> readableGroup(int index) const;

    ByteSource* m_file = nullptr;
    std::uint64_t m_sectionStart = 0; // where the resource section's stored bytes start in the file
    std::uint32_t m_sectionSize = 0;  // how many of its bytes are stored
    std::uint32_t m_sectionRva = 0;
    std::uint32_t m_treeOffset = 0; // where the resource tree starts in the section
    std::optional<std::uint32_t> m_groupDirectory;
    std::optional<std::uint32_t> m_iconDirectory;
    std::vector<std::uint32_t> m_groups;               // each group name's target, in directory order
    mutable std::optional<std::vector<Entry>> m_icons; // the icon type's entries, once read
};

} // namespace icons
