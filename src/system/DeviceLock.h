#pragma once

#include <QByteArray>
#include <QString>

namespace sys {

// A drive, or the file a pseudo-drive writes, held by one burn at a time across programs: an
// advisory lock on the device itself, given up when the lock goes.
class DeviceLock {
public:
    enum class Result { Taken, Busy, NothingToLock };
    DeviceLock() = default;
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    // path: "/dev/sr0", or the file behind "stdio:". A file not there yet is made empty to be
    // locked (an empty file is what a blank medium is to xorriso), and removed with the lock
    // where it is still empty then: a burn that wrote nothing leaves nothing.
    Result take(const QString& path, bool makeFile = false);

private:
    int m_fd = -1;
    QByteArray m_madePath;
};

} // namespace sys
