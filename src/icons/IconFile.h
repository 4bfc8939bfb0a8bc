#pragma once

#include "icons/ByteSource.h"

#include <QFile>
#include <QIODevice>
#include <QString>

#include <vector>

namespace icons {

// The bytes behind an open, random-access device (a file, or a buffer in memory). The headers
// and the resource directories are read a few bytes at a time, mostly close together: small
// reads are served from a few cached blocks of the file, so that most cost no call to the
// device. Larger reads (a group, an image) go to the device as they are.
class DeviceSource : public ByteSource {
public:
    explicit DeviceSource(QIODevice& device);

    std::uint64_t size() const override { return m_size; }
    bool read(std::uint64_t offset, std::size_t length, std::vector<std::uint8_t>& out) override;

private:
    struct Block {
        std::uint64_t index = 0;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<std::uint8_t>* cachedBlock(std::uint64_t index);
    bool readDevice(std::uint64_t offset, std::size_t length, std::vector<std::uint8_t>& out);

    QIODevice& m_device;
    std::uint64_t m_size;
    std::vector<Block> m_blocks;
    std::size_t m_nextReplaced = 0;
};

// What a file is by its content, not by its name.
enum class IconFileKind { None, Program, IconFile };
IconFileKind iconFileKind(ByteSource& source);

// True when device can be read at any place.
bool isRandomAccess(const QIODevice& device);

// Opens path for reading without ever waiting on it: only a regular file is kept open. A named
// pipe, a device or a folder is a file that cannot be read.
bool openRegularFile(const QString& path, QFile& file);

} // namespace icons
