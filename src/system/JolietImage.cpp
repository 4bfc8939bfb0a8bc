#include "system/JolietImage.h"

#include "system/DriveSectors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

constexpr qint64 SectorSize = 2048;
constexpr qint64 FirstDescriptor = 16;
// A real image has a handful; a hostile one may have no terminator.
constexpr int DescriptorLimit = 64;
// Far beyond any folder a CD holds (some 60 000 records), so a hostile length allocates little.
constexpr qint64 FolderLimit = 16 * 1024 * 1024;

constexpr int RecordHeader = 33; // the record's bytes before its name
constexpr int RootRecordOffset = 156;
constexpr int RootRecordLength = 34;
constexpr int EscapesOffset = 88;
constexpr int BlockSizeOffset = 128;

constexpr quint8 DirectoryFlag = 0x02;
constexpr quint8 MultiExtentFlag = 0x80; // the file goes on in the next record

constexpr quint8 SupplementaryDescriptor = 2;
constexpr quint8 TerminatorDescriptor = 255;

quint32 littleEndian32(const uchar* p) { return p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24; }

quint16 littleEndian16(const uchar* p) { return quint16(p[0] | p[1] << 8); }

// Joliet's three levels of UCS-2.
bool isJolietEscape(const uchar* p)
{
    return p[0] == '%' && p[1] == '/' && (p[2] == '@' || p[2] == 'C' || p[2] == 'E');
}

struct Record {
    int length = 0;
    quint32 block = 0; // where the data begins, past any extended attribute blocks
    quint32 bytes = 0;
    quint8 flags = 0;
    bool dot = false; // "." or ".."
    QString name;
};

// The directory record at p, which must lie within the available bytes (the rest of its sector
// and of its folder); nothing where it is malformed.
std::optional<Record> parseRecord(const uchar* p, qint64 available)
{
    Record record;
    record.length = p[0];
    const int nameLength = available > 32 ? p[32] : 0;
    if (record.length > available || nameLength == 0 || RecordHeader + nameLength > record.length)
        return std::nullopt;
    const qint64 block = qint64(littleEndian32(p + 2)) + p[1];
    if (block > 0xFFFFFFFF)
        return std::nullopt;
    record.block = quint32(block);
    record.bytes = littleEndian32(p + 10);
    record.flags = p[25];
    const uchar* name = p + RecordHeader;
    if (nameLength == 1) {
        if (name[0] > 1)
            return std::nullopt;
        record.dot = true;
        return record;
    }
    if (nameLength % 2 != 0) // UCS-2 big-endian, two bytes a unit
        return std::nullopt;
    record.name.resize(nameLength / 2);
    for (int k = 0; k < nameLength / 2; ++k)
        record.name[k] = QChar(char16_t(name[2 * k] << 8 | name[2 * k + 1]));
    if (record.name.endsWith(QLatin1String(";1")))
        record.name.chop(2);
    return record;
}

} // namespace

std::optional<JolietImage> JolietImage::open(int fd, QString& why, qint64 sessionStart)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0 || sessionStart < 0) {
        why = QStringLiteral("イメージを読み取れません。");
        return std::nullopt;
    }
    // A disc in its drive tells its size by the drive's word: the block device may still be
    // sized as the blank disc it was before a burn. Another block device, by its own.
    qint64 size = st.st_size;
    bool throughDrive = false;
    if (S_ISBLK(st.st_mode)) {
        quint64 deviceBytes = 0;
        if (const std::optional<qint64> blocks = DriveSectors::capacityBlocks(fd)) {
            size = *blocks * SectorSize;
            throughDrive = true;
        } else if (::ioctl(fd, BLKGETSIZE64, &deviceBytes) == 0) {
            size = qint64(deviceBytes);
        } else {
            why = QStringLiteral("ディスクを読み取れません。");
            return std::nullopt;
        }
    }
    JolietImage image(fd, size, throughDrive);
    bool joliet = false;
    const qint64 first = sessionStart + FirstDescriptor;
    for (int k = 0; k < DescriptorLimit && image.holds(first + k, SectorSize); ++k) {
        uchar descriptor[SectorSize];
        if (!image.readAt((first + k) * SectorSize, reinterpret_cast<char*>(descriptor), SectorSize)) {
            why = QStringLiteral("イメージを読み取れません。");
            return std::nullopt;
        }
        if (std::memcmp(descriptor + 1, "CD001", 5) != 0 || descriptor[0] == TerminatorDescriptor)
            break;
        if (descriptor[0] != SupplementaryDescriptor || !isJolietEscape(descriptor + EscapesOffset))
            continue;
        joliet = true;
        const std::optional<Record> root = parseRecord(descriptor + RootRecordOffset, RootRecordLength);
        if (littleEndian16(descriptor + BlockSizeOffset) != SectorSize || !root || !(root->flags & DirectoryFlag)
            || (root->flags & MultiExtentFlag))
            continue;
        image.m_root.isFolder = true;
        image.m_root.extents = {{root->block, root->bytes}};
        if (image.entries(image.m_root))
            return image;
    }
    why = joliet ? QStringLiteral("イメージの Joliet のディレクトリが壊れています。")
                 : QStringLiteral("イメージに Joliet のディレクトリがありません。");
    return std::nullopt;
}

std::optional<QList<JolietEntry>> JolietImage::entries(const JolietEntry& folder) const
{
    if (!folder.isFolder)
        return std::nullopt;
    qint64 total = 0;
    for (const auto& [block, bytes] : folder.extents) {
        total += bytes;
        if (!holds(block, bytes) || total > FolderLimit)
            return std::nullopt;
    }

    QList<JolietEntry> found;
    std::optional<JolietEntry> pending; // a multi-extent file waiting for its last record
    QByteArray data;
    for (const auto& [block, bytes] : folder.extents) {
        data.resize(bytes);
        if (!readAt(block * SectorSize, data.data(), bytes))
            return std::nullopt;
        const auto* p = reinterpret_cast<const uchar*>(data.constData());
        qint64 at = 0;
        while (at < bytes) {
            // Records never cross a sector: a zero length byte ends the sector's records.
            const qint64 sectorEnd = std::min<qint64>(bytes, (at / SectorSize + 1) * SectorSize);
            if (p[at] == 0) {
                at = sectorEnd;
                continue;
            }
            const std::optional<Record> record = parseRecord(p + at, sectorEnd - at);
            if (!record)
                return std::nullopt;
            at += record->length;
            if (record->dot) {
                if (pending)
                    return std::nullopt;
                continue;
            }
            const bool isFolder = record->flags & DirectoryFlag;
            if (pending && (pending->name != record->name || pending->isFolder != isFolder))
                return std::nullopt;
            if (!pending) {
                pending.emplace();
                pending->name = record->name;
                pending->isFolder = isFolder;
            }
            pending->extents.append({record->block, record->bytes});
            if (!isFolder)
                pending->size += record->bytes;
            if (!(record->flags & MultiExtentFlag)) {
                found.append(*pending);
                pending.reset();
            }
        }
    }
    if (pending)
        return std::nullopt;
    return found;
}

std::optional<JolietEntry> JolietImage::find(const QStringList& names, QStringList* spelled) const
{
    JolietEntry entry = m_root;
    QStringList spelling;
    for (const QString& name : names) {
        const std::optional<QList<JolietEntry>> inside = entries(entry);
        if (!inside)
            return std::nullopt;
        const QString folded = name.toCaseFolded();
        const auto match = std::find_if(inside->cbegin(), inside->cend(),
                                        [&](const JolietEntry& e) { return e.name.toCaseFolded() == folded; });
        if (match == inside->cend())
            return std::nullopt;
        entry = *match;
        spelling << entry.name;
    }
    if (spelled)
        *spelled = spelling;
    return entry;
}

std::optional<QByteArray> JolietImage::read(const JolietEntry& file, qint64 limit) const
{
    if (file.isFolder)
        return std::nullopt;
    qint64 total = 0;
    for (const auto& [block, bytes] : file.extents) {
        total += bytes;
        if (!holds(block, bytes))
            return std::nullopt;
    }
    if (total != file.size || total > limit)
        return std::nullopt;
    QByteArray data(total, Qt::Uninitialized);
    qint64 at = 0;
    for (const auto& [block, bytes] : file.extents) {
        if (!readAt(block * SectorSize, data.data() + at, bytes))
            return std::nullopt;
        at += bytes;
    }
    return data;
}

bool JolietImage::readAt(qint64 offset, char* into, qint64 bytes) const
{
    if (m_throughDrive) {
        // Whole blocks from the drive, of which the bytes asked for are copied.
        const qint64 first = offset / SectorSize;
        const qint64 last = (offset + bytes - 1) / SectorSize;
        QByteArray blocks((last - first + 1) * SectorSize, Qt::Uninitialized);
        if (bytes <= 0 || !DriveSectors::read(m_fd, first, last - first + 1, blocks.data()))
            return bytes == 0;
        std::memcpy(into, blocks.constData() + (offset - first * SectorSize), size_t(bytes));
        return true;
    }
    while (bytes > 0) {
        const ssize_t n = ::pread(m_fd, into, size_t(bytes), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        into += n;
        offset += n;
        bytes -= n;
    }
    return true;
}

// Whether bytes from block lie within the image; no bytes lie anywhere.
bool JolietImage::holds(qint64 block, qint64 bytes) const { return bytes == 0 || block * SectorSize + bytes <= m_size; }

} // namespace sys
