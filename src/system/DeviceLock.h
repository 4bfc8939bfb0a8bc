#pragma once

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

    // path: "/dev/sr0", or the file behind "stdio:"; a file not there yet has nothing to lock.
    Result take(const QString& path);

private:
    int m_fd = -1;
};

} // namespace sys
