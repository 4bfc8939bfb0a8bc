#include "system/DeviceLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sys {

DeviceLock::~DeviceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

DeviceLock::Result DeviceLock::take(const QString& path)
{
    // Never waits on the device, and never becomes its controlling terminal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Result::NothingToLock;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::Busy : Result::NothingToLock;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    return Result::Taken;
}

} // namespace sys
