#pragma once

#include "icons/ByteSource.h"
#include "icons/ByteView.h"
#include "icons/IconEntry.h"
#include "icons/IconGroupRef.h"
#include "icons/PeResourceTree.h"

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
    static bool looksLikeProgram(ByteView head) { return PeResourceTree::looksLikeProgram(head); }

    // Reads the headers and the resource tree's root. False when file is no program file that can
    // be read; it then has no groups. Later questions read from file, which must outlive them.
    bool load(ByteSource& file);

    // The number of groups that can be read.
    int groupCount() const;

    // What a question for one group finds.
    enum class Found {
        Group,   // entries holds the images it lists
        Missing, // no group that can be read stands at that position or has that identifier
        Damaged, // the group is there, but its bytes are no group
    };
    struct GroupEntries {
        Found found = Found::Missing;
        std::vector<IconEntry> entries; // each entry's location being the id of its icon resource
    };
    GroupEntries groupEntries(const IconGroupRef& which) const;

    // The images the index-th group that can be read lists. Nothing when there is no such group
    // or its bytes are no group.
    std::optional<std::vector<IconEntry>> group(int index) const;

    // The bytes of the icon resource with that id; empty when there is none, it cannot be read,
    // or it is larger than any image may be.
    std::vector<std::uint8_t> icon(std::uint32_t id) const;

    // The first length bytes (fewer where the resource is shorter) of the icon resource with that
    // id; empty as icon() is.
    std::vector<std::uint8_t> iconHead(std::uint32_t id, std::size_t length) const;

private:
    std::optional<PeResourceTree::Span> readableGroup(const IconGroupRef& which) const;
    std::optional<PeResourceTree::Span> iconSpan(std::uint32_t id) const;

    PeResourceTree m_tree;
    std::optional<std::uint32_t> m_groupDirectory;
    std::optional<std::uint32_t> m_iconDirectory;
    std::vector<PeResourceTree::Entry> m_groups; // each group's name and target, in directory order
    mutable std::optional<std::vector<PeResourceTree::Entry>> m_icons; // the icon type's entries, once read
};

} // namespace icons
