#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace sys {

// One entry of the image's Joliet tree.
struct JolietEntry {
    QString name; // as the image spells it, a trailing ";1" version removed
    bool isFolder = false;
    qint64 size = 0; // a file's bytes, all its extents together; 0 for a folder
    // Where its data lies: {first block, bytes} of each extent, in order.
    QList<QPair<quint32, quint32>> extents;
};

// The Joliet tree of an ISO 9660 image, the names Windows reads from the disc, read through a
// descriptor the caller holds (pread alone: its offset stays, and it stays open). Every number
// the image gives is checked against the image's size before use, and no amount of bytes makes
// the work unbounded.
class JolietImage {
public:
    // Reads the volume descriptors of the image at fd: a file, or a disc in its drive. Where a
    // disc holds several sessions, sessionStart is the block its last one begins at, whose tree
    // Windows reads. Nothing, with why set (one sentence), where the image holds no readable
    // Joliet tree.
    static std::optional<JolietImage> open(int fd, QString& why, qint64 sessionStart = 0);

    // The root folder's entry.
    JolietEntry root() const { return m_root; }

    // The entries of a folder ("." and ".." left out), in image order; nothing where the
    // folder's records cannot be read.
    std::optional<QList<JolietEntry>> entries(const JolietEntry& folder) const;

    // The entry at names below the root (no "." or ".."), each name matched as Windows matches
    // a name on a disc: ignoring letter case, the first in image order of twins. Nothing when
    // one of them is missing; spelled, where given, receives the names as the image spells them.
    std::optional<JolietEntry> find(const QStringList& names, QStringList* spelled = nullptr) const;

    // A file's bytes when it holds at most limit bytes; nothing when it is larger, a folder, or
    // its data lies outside the image.
    std::optional<QByteArray> read(const JolietEntry& file, qint64 limit) const;

private:
    JolietImage(int fd, qint64 size, bool throughDrive = false)
        : m_fd(fd)
        , m_size(size)
        , m_throughDrive(throughDrive)
    {
    }
    bool readAt(qint64 offset, char* into, qint64 bytes) const;
    bool holds(qint64 block, qint64 bytes) const;

    int m_fd = -1;
    qint64 m_size = 0;
    bool m_throughDrive = false; // a disc in its drive, read by the drive's commands
    JolietEntry m_root;
};

} // namespace sys
