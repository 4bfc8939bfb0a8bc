#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace icons {

// Random access to the bytes of a file, so that a reader fetches only the parts it needs.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual std::uint64_t size() const = 0;

    // Fills out with exactly length bytes from offset; false when they are not all there.
    virtual bool read(std::uint64_t offset, std::size_t length, std::vector<std::uint8_t>& out) = 0;

    bool contains(std::uint64_t offset, std::uint64_t length) const
    {
        const std::uint64_t total = size();
        return length <= total && offset <= total - length;
    }
};

} // namespace icons
