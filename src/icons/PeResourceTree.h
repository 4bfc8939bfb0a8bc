#pragma once

#include "icons/ByteSource.h"
#include "icons/ByteView.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace icons {

// The resource tree of a Windows program file (PE32 or PE32+): its headers are read once, and
// each later question reads from the file only the directory or the data it asks for, every
// offset checked against the resource section before it is followed.
class PeResourceTree {
public:
    // Where a resource's bytes lie in the file.
    struct Span {
        std::uint64_t offset = 0;
        std::uint32_t size = 0;
    };
    // A directory entry: a name or id (a set high bit: a string's offset), then where it leads.
    struct Entry {
        std::uint32_t name = 0;
        std::uint32_t target = 0;
    };

    static constexpr std::uint32_t IconType = 3;
    static constexpr std::uint32_t GroupIconType = 14;
    static constexpr std::uint32_t VersionType = 16;

    // True when head (the first bytes of a file) begins like a program file.
    static bool looksLikeProgram(ByteView head);

    // Reads the headers and the tree's root. False when file is no program file that can be
    // read. A program without resources loads, with an empty root. Later questions read from
    // file, which must outlive them.
    bool load(ByteSource& file);

    const std::vector<Entry>& root() const { return m_root; }

    // The directory a root entry leads to; nothing when it leads to data or back to the root.
    static std::optional<std::uint32_t> directoryOf(const Entry& type);

    // The entries of the directory at that offset in the tree; nothing when they do not all lie
    // in it.
    std::optional<std::vector<Entry>> entriesOf(std::uint32_t directory) const;

    // Below a name: a directory of languages whose first entry leads to the data, lying in the
    // resource section. A language directory that is the root or the type's own directory would
    // be a loop, so it is refused.
    std::optional<Span> dataUnder(std::uint32_t nameTarget, std::uint32_t typeDirectory) const;

    // The bytes of a span, when there are no more than most of them.
    std::optional<std::vector<std::uint8_t>> bytesOf(const Span& span, std::uint64_t most) const;

    // length bytes from offset of a span; false when they are not all in it.
    bool readPart(const Span& span, std::uint64_t offset, std::size_t length, std::vector<std::uint8_t>& out) const;

private:
    bool read(ByteSource& file);
    bool readTree(std::uint64_t offset, std::uint64_t length, std::vector<std::uint8_t>& out) const;

    ByteSource* m_file = nullptr;
    std::uint64_t m_sectionStart = 0; // where the resource section's stored bytes start in the file
    std::uint32_t m_sectionSize = 0;  // how many of its bytes are stored
    std::uint32_t m_sectionRva = 0;
    std::uint32_t m_treeOffset = 0; // where the resource tree starts in the section
    std::vector<Entry> m_root;
};

} // namespace icons
