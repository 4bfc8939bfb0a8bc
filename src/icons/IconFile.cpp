/*
 * DeviceSource answers a ByteSource's reads from a QIODevice: small reads that stay inside one
 * block come from a small cache of whole blocks, and the rest go straight to the device.
 * iconFileKind sorts a source by its first bytes, and openRegularFile opens the QFile such a
 * source is built on. Every read is checked against the size the device had when the source was
 * made.
 */
#include "icons/IconFile.h"

#include "icons/IcoDirectory.h"
#include "icons/PeResourceTree.h"

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace icons {

namespace {

constexpr std::size_t BlockSize = 4096;
constexpr std::size_t SmallRead = 256;
constexpr std::size_t CachedBlocks = 4;

} // namespace

// A device that reports a negative size is taken as empty, so every read from it fails the range
// check.
DeviceSource::DeviceSource(QIODevice& device)
    : m_device(device)
    , m_size(std::uint64_t(std::max<qint64>(device.size(), 0)))
{
}

bool DeviceSource::read(std::uint64_t offset, std::size_t length, std::vector<std::uint8_t>& out)
{
    if (!contains(offset, length))
        return false;
    const std::uint64_t index = offset / BlockSize;
    // Example: offset 100 with length 16 lies in block 0 and is copied from the cache. Offset 4090
    // with length 10 ends in block 1, and length 300 exceeds SmallRead, so both go to the device.
    if (length == 0 || length > SmallRead || (offset + length - 1) / BlockSize != index)
        return readDevice(offset, length, out);
    const std::vector<std::uint8_t>* block = cachedBlock(index);
    if (!block)
        return false;
    const auto from = block->begin() + std::ptrdiff_t(offset - index * BlockSize);
    out.assign(from, from + std::ptrdiff_t(length));
    return true;
}

const std::vector<std::uint8_t>* DeviceSource::cachedBlock(std::uint64_t index)
{
    for (const Block& block : m_blocks) {
        if (block.index == index)
            return &block.bytes;
    }
    Block block{index, {}};
    const std::uint64_t start = index * BlockSize;
    // The last block of the file is shorter, so only the bytes up to m_size are read. start is
    // below m_size, because a cached read has a length of at least 1 and lies inside the file.
    if (!readDevice(start, std::size_t(std::min<std::uint64_t>(BlockSize, m_size - start)), block.bytes))
        return nullptr;
    if (m_blocks.size() < CachedBlocks) {
        m_blocks.push_back(std::move(block));
        return &m_blocks.back().bytes;
    }
    // Once all four slots are full they are overwritten in turn (0, 1, 2, 3, 0, ...), so the block
    // cached longest is replaced first.
    Block& replaced = m_blocks[m_nextReplaced++ % CachedBlocks];
    replaced = std::move(block);
    return &replaced.bytes;
}

bool DeviceSource::readDevice(std::uint64_t offset, std::size_t length, std::vector<std::uint8_t>& out)
{
    if (!m_device.seek(qint64(offset)))
        return false;
    out.resize(length);
    std::size_t done = 0;
    // QIODevice::read may return fewer bytes than asked, so it is repeated until length bytes are
    // in. A 0 or an error before then fails the whole read.
    while (done < length) {
        const qint64 got = m_device.read(reinterpret_cast<char*>(out.data()) + done, qint64(length - done));
        if (got <= 0)
            return false;
        done += std::size_t(got);
    }
    return true;
}

IconFileKind iconFileKind(ByteSource& source)
{
    std::vector<std::uint8_t> head;
    if (!source.read(0, std::size_t(std::min<std::uint64_t>(source.size(), 8)), head))
        return IconFileKind::None;
    if (PeResourceTree::looksLikeProgram(ByteView(head)))
        return IconFileKind::Program;
    if (looksLikeIcoFile(ByteView(head)))
        return IconFileKind::IconFile;
    return IconFileKind::None;
}

bool isRandomAccess(const QIODevice& device)
{
    return device.isOpen() && device.isReadable() && !device.isSequential();
}

// A named pipe or a device put where a program was would block the open or the reads for good,
// so the file is opened without blocking and kept only when the opened file is a regular one.
bool openRegularFile(const QString& path, QFile& file)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status { };
    // fstat examines the descriptor already opened, so the file checked is the one kept. On
    // success the QFile takes the descriptor and closes it itself; otherwise it is closed here.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && !file.isSequential();
#endif
}

} // namespace icons
