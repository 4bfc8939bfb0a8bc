/*
 * Takes an exclusive flock without waiting on a device or file, first making the file when asked
 * to and when none is there, and holds the descriptor until destruction. A file this lock made is
 * removed on release only if it is still an empty regular file.
 */
#include "system/DeviceLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

DeviceLock::~DeviceLock()
{
    if (m_fd < 0)
        return;
    struct stat st { };
    if (!m_madePath.isEmpty() && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        ::unlink(m_madePath.constData());
    ::close(m_fd);
}

DeviceLock::Result DeviceLock::take(const QString& path, bool makeFile)
{
    const QByteArray name = QFile::encodeName(path);
    bool made = false;
    int fd = -1;
    if (makeFile) {
        // O_EXCL creates the file only when it is absent, so made tells that this call created it;
        // O_NOFOLLOW refuses a link in that place.
        fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        made = fd >= 0;
    }
    // Never waits on the device, and never becomes its controlling terminal.
    if (fd < 0)
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Result::NothingToLock;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        // A file made here that cannot be locked is removed at once.
        if (made)
            ::unlink(name.constData());
        ::close(fd);
        return busy ? Result::Busy : Result::NothingToLock;
    }
    // A second successful take replaces the earlier lock and releases it.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_madePath = made ? name : QByteArray();
    return Result::Taken;
}

} // namespace sys
