#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

namespace icons {

// Which icon group an icon= index names: a position among the groups, counting from 0, or,
// written with a minus sign, the resource identifier of the group ("-7": the group of id 7).
// An icon file holds one group, at position 0, with no identifier.
struct IconGroupRef {
    enum class Kind { Position, Identifier };
    Kind kind = Kind::Position;
    std::uint32_t number = 0;

    static IconGroupRef position(std::uint32_t n) { return {Kind::Position, n}; }
    static IconGroupRef identifier(std::uint32_t id) { return {Kind::Identifier, id}; }
    bool operator==(const IconGroupRef&) const = default;
};

// Reads an index as written after the comma: decimal digits, or "-" and digits; an empty index
// is position 0. Nothing for anything else (a "+", a blank inside, a number past 32 bits).
std::optional<IconGroupRef> iconGroupRefOf(QStringView index);

} // namespace icons
