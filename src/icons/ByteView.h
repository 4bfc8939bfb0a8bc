#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace icons {

// A window on bytes in memory with little-endian reads that never leave it: a read out of range
// gives 0. Parsers check contains() for a whole structure before they read its fields, so a 0
// from outside never passes for a value.
class ByteView {
public:
    ByteView() = default;
    ByteView(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    explicit ByteView(const std::vector<std::uint8_t>& bytes)
        : ByteView(bytes.data(), bytes.size())
    {
    }

    const std::uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    bool contains(std::uint64_t offset, std::uint64_t length) const
    {
        return length <= m_size && offset <= m_size - length;
    }

    // length bytes from offset, or an empty view when they are not all here.
    ByteView part(std::uint64_t offset, std::uint64_t length) const
    {
        if (!contains(offset, length))
            return {};
        return ByteView(m_data + offset, static_cast<std::size_t>(length));
    }

    std::uint8_t u8(std::uint64_t offset) const { return contains(offset, 1) ? m_data[offset] : 0; }

    std::uint16_t u16(std::uint64_t offset) const
    {
        if (!contains(offset, 2))
            return 0;
        return static_cast<std::uint16_t>(m_data[offset] | m_data[offset + 1] << 8);
    }

    std::uint32_t u32(std::uint64_t offset) const
    {
        if (!contains(offset, 4))
            return 0;
        return std::uint32_t(m_data[offset]) | std::uint32_t(m_data[offset + 1]) << 8
            | std::uint32_t(m_data[offset + 2]) << 16 | std::uint32_t(m_data[offset + 3]) << 24;
    }

    std::int32_t i32(std::uint64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

    // Big-endian, as PNG stores its numbers.
    std::uint32_t u32be(std::uint64_t offset) const
    {
        if (!contains(offset, 4))
            return 0;
        return std::uint32_t(m_data[offset]) << 24 | std::uint32_t(m_data[offset + 1]) << 16
            | std::uint32_t(m_data[offset + 2]) << 8 | std::uint32_t(m_data[offset + 3]);
    }

private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace icons
