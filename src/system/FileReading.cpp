#include "system/FileReading.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

Failure readRegularFile(const QString& path, qint64 limit, QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failureFromErrno(errno);
    struct stat st { };
    Failure failure;
    if (::fstat(fd, &st) != 0)
        failure = failureFromErrno(errno);
    else if (!S_ISREG(st.st_mode))
        failure = failureOf(FailureNumber::PathFileAccess);
    else if (st.st_size > limit)
        failure = failureOf(FailureNumber::OutOfMemory);
    QByteArray read;
    while (!failure.isFailure()) {
        char buffer[65536];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failure = failureFromErrno(errno);
        if (n <= 0)
            break;
        read.append(buffer, n);
        if (read.size() > limit) // grown since it was looked at
            failure = failureOf(FailureNumber::OutOfMemory);
    }
    ::close(fd);
    if (!failure.isFailure())
        bytes = read;
    return failure;
}

} // namespace sys
