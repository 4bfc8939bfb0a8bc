#pragma once

#include "system/Result.h"

#include <QByteArray>
#include <QString>

namespace sys {

// A folder held open, so that files are made in the folder that was looked at, whatever its
// path comes to name meanwhile.
class OpenFolder {
public:
    OpenFolder() = default;
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    Status open(const QString& path);
    // The path as the host's bytes, kept as they are.
    Status open(const QByteArray& path);
    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    const QString& path() const { return m_path; }

    // A path that leads to this folder as long as it is held, whatever its own path names by
    // now or whatever bytes that path holds ("/proc/self/fd/N"); its own path where the system
    // offers no such path.
    QString pathThroughDescriptor() const;

    // Whether the path still names this folder as it did: the same folder, and no link now
    // where there was none.
    bool stillAtItsPath() const;

private:
    int m_fd = -1;
    QString m_path;
    QByteArray m_hostPath;
    bool m_wasLink = false;
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
};

} // namespace sys
