/*
 * Holds a folder open by descriptor and records its device and inode, so stillAtItsPath can later
 * tell whether the path still names that same folder. Each open closes any earlier descriptor
 * first, so a failed open leaves nothing open and isOpen false.
 */
#include "system/OpenFolder.h"

#include "system/Failure.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

OpenFolder::~OpenFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Status OpenFolder::open(const QString& path) { return open(QFile::encodeName(path)); }

Status OpenFolder::open(const QByteArray& name)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path = QFile::decodeName(name);
    m_hostPath = name;
    struct stat st { };
    // lstat comes first because the open below follows links; it records whether the path itself
    // was a link.
    if (::lstat(name.constData(), &st) != 0)
        return faultFromErrno(errno);
    m_wasLink = S_ISLNK(st.st_mode);
    // O_DIRECTORY makes the open fail where the path names no folder.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return faultFromErrno(errno);
    if (::fstat(fd, &st) != 0) {
        // errno is saved before close, which may change it.
        const int err = errno;
        ::close(fd);
        return faultFromErrno(err);
    }
    m_fd = fd;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    return Done{};
}

QString OpenFolder::pathThroughDescriptor() const
{
    const QString through = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    // access with X_OK checks that the /proc path can be searched; where it cannot, the stored
    // path is returned instead.
    return m_fd >= 0 && ::access(QFile::encodeName(through).constData(), X_OK) == 0 ? through : m_path;
}

bool OpenFolder::stillAtItsPath() const
{
    if (m_fd < 0)
        return false;
    const QByteArray& name = m_hostPath;
    struct stat st { };
    // A path that has become a link since open counts as moved, even when it leads to the same
    // folder.
    if (::lstat(name.constData(), &st) != 0 || (S_ISLNK(st.st_mode) && !m_wasLink))
        return false;
    // stat follows links; the device and inode it finds are compared with those taken through the
    // descriptor.
    return ::stat(name.constData(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode;
}

} // namespace sys
