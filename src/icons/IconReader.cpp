#include "icons/IconReader.h"

#include "icons/IcoDirectory.h"
#include "icons/IconImageData.h"
#include "icons/IconLimits.h"
#include "icons/PeIconGroups.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace icons::IconReader {

namespace {

using namespace icons;

// A candidate that fails to decode gives way to the next best, but only a few are tried, so
// that a group listing thousands of broken images costs little.
constexpr std::size_t MostCandidates = 4;

// The headers and the resource directories are read a few bytes at a time, mostly close
// together: small reads are served from a few cached blocks of the file, so that most cost no
// call to the device. Larger reads (a group, an image) go to the device as they are.
class DeviceSource : public ByteSource {
public:
    explicit DeviceSource(QIODevice& device)
        : m_device(device)
        , m_size(std::uint64_t(std::max<qint64>(device.size(), 0)))
    {
    }

    std::uint64_t size() const override { return m_size; }

    bool read(std::uint64_t offset, std::size_t length, std::vector<std::uint8_t>& out) override
    {
        if (!contains(offset, length))
            return false;
        const std::uint64_t index = offset / BlockSize;
        if (length == 0 || length > SmallRead || (offset + length - 1) / BlockSize != index)
            return readDevice(offset, length, out);
        const std::vector<std::uint8_t>* block = cachedBlock(index);
        if (!block)
            return false;
        const auto from = block->begin() + std::ptrdiff_t(offset - index * BlockSize);
        out.assign(from, from + std::ptrdiff_t(length));
        return true;
    }

private:
    static constexpr std::size_t BlockSize = 4096;
    static constexpr std::size_t SmallRead = 256;
    static constexpr std::size_t CachedBlocks = 4;

    struct Block {
        std::uint64_t index = 0;
        std::vector<std::uint8_t> bytes;
    };

    const std::vector<std::uint8_t>* cachedBlock(std::uint64_t index)
    {
        for (const Block& block : m_blocks) {
            if (block.index == index)
                return &block.bytes;
        }
        Block block{index, {}};
        const std::uint64_t start = index * BlockSize;
        if (!readDevice(start, std::size_t(std::min<std::uint64_t>(BlockSize, m_size - start)), block.bytes))
            return nullptr;
        if (m_blocks.size() < CachedBlocks) {
            m_blocks.push_back(std::move(block));
            return &m_blocks.back().bytes;
        }
        Block& replaced = m_blocks[m_nextReplaced++ % CachedBlocks];
        replaced = std::move(block);
        return &replaced.bytes;
    }

    bool readDevice(std::uint64_t offset, std::size_t length, std::vector<std::uint8_t>& out)
    {
        if (!m_device.seek(qint64(offset)))
            return false;
        out.resize(length);
        std::size_t done = 0;
        while (done < length) {
            const qint64 got = m_device.read(reinterpret_cast<char*>(out.data()) + done, qint64(length - done));
            if (got <= 0)
                return false;
            done += std::size_t(got);
        }
        return true;
    }

    QIODevice& m_device;
    std::uint64_t m_size;
    std::vector<Block> m_blocks;
    std::size_t m_nextReplaced = 0;
};

enum class Kind { None, Program, IconFile };

Kind kindOf(ByteSource& source)
{
    std::vector<std::uint8_t> head;
    if (!source.read(0, std::size_t(std::min<std::uint64_t>(source.size(), 8)), head))
        return Kind::None;
    if (PeIconGroups::looksLikeProgram(ByteView(head)))
        return Kind::Program;
    if (looksLikeIcoFile(ByteView(head)))
        return Kind::IconFile;
    return Kind::None;
}

QImage decode(ByteView bytes)
{
    if (isPng(bytes)) {
        const std::optional<PngSize> size = pngSize(bytes);
        if (!size || size->width == 0 || size->height == 0 || size->width > MaxImageSide || size->height > MaxImageSide)
            return {};
        return QImage::fromData(bytes.data(), int(bytes.size()), "PNG");
    }
    const std::optional<Pixels> pixels = decodeDibIcon(bytes);
    if (!pixels)
        return {};
    QImage image(pixels->width, pixels->height, QImage::Format_ARGB32);
    for (int y = 0; y < pixels->height; ++y)
        std::copy_n(pixels->argb.data() + std::size_t(y) * pixels->width, pixels->width,
                    reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

QImage atStandardSize(const QImage& image)
{
    if (image.isNull())
        return {};
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.width() == StandardIconSize && argb.height() == StandardIconSize)
        return argb;
    return argb.scaled(StandardIconSize, StandardIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// The first of the best few entries that decodes, at the standard size.
template <typename BytesOf> QImage bestImage(const std::vector<IconEntry>& entries, BytesOf bytesOf)
{
    const std::vector<std::size_t> order = preferenceOrder(entries, StandardIconSize);
    for (std::size_t i = 0; i < order.size() && i < MostCandidates; ++i) {
        const QImage image = atStandardSize(bytesOf(entries[order[i]]));
        if (!image.isNull())
            return image;
    }
    return {};
}

QImage programIcon(ByteSource& source, int index)
{
    PeIconGroups program;
    if (!program.load(source))
        return {};
    const std::optional<std::vector<IconEntry>> group = program.group(index);
    if (!group)
        return {};
    return bestImage(*group, [&](const IconEntry& entry) { return decode(ByteView(program.icon(entry.location))); });
}

QImage iconFileIcon(ByteSource& source)
{
    const std::optional<std::vector<IconEntry>> images = readIcoDirectory(source);
    if (!images)
        return {};
    return bestImage(*images, [&](const IconEntry& entry) {
        std::vector<std::uint8_t> bytes;
        if (entry.byteCount > MaxImageBytes || !source.read(entry.location, entry.byteCount, bytes))
            return QImage();
        return decode(ByteView(bytes));
    });
}

bool usable(const QIODevice& device) { return device.isOpen() && device.isReadable() && !device.isSequential(); }

// Opens path for reading without ever waiting on it. A named pipe or a device put where a
// program was would block the open or the reads for good, so the file is opened without
// blocking and kept only when the opened file is a regular one.
bool openRegularFile(const QString& path, QFile& file)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status { };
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

} // namespace

int iconCount(QIODevice& device)
{
    if (!usable(device))
        return 0;
    DeviceSource source(device);
    switch (kindOf(source)) {
    case Kind::Program: {
        PeIconGroups program;
        return program.load(source) ? program.groupCount() : 0;
    }
    case Kind::IconFile:
        return readIcoDirectory(source) ? 1 : 0;
    case Kind::None:
        break;
    }
    return 0;
}

QImage iconImage(QIODevice& device, int index)
{
    if (!usable(device) || index < 0)
        return {};
    DeviceSource source(device);
    switch (kindOf(source)) {
    case Kind::Program:
        return programIcon(source, index);
    case Kind::IconFile:
        return index == 0 ? iconFileIcon(source) : QImage();
    case Kind::None:
        break;
    }
    return {};
}

int iconCount(const QString& path)
{
    QFile file;
    if (!openRegularFile(path, file))
        return 0;
    return iconCount(file);
}

QImage iconImage(const QString& path, int index)
{
    QFile file;
    if (!openRegularFile(path, file))
        return {};
    return iconImage(file, index);
}

} // namespace icons::IconReader
