#pragma once

#include <QString>

namespace platform {

// How a file system writes paths: the separator, the length of a drive's root ("c:\" or "/"),
// and whether names compare ignoring case. The path rules take it as a parameter, so that
// they can be checked against the Windows forms too.
struct PathStyle {
    QChar separator;
    int driveRootLength;
    Qt::CaseSensitivity nameCase;

    bool isDriveRoot(const QString& path) const
    {
        return path.size() == driveRootLength && path.endsWith(separator);
    }
    bool endsWithSeparator(const QString& path) const { return path.endsWith(separator); }

    static PathStyle windows() { return {u'\\', 3, Qt::CaseInsensitive}; }
    static PathStyle host() { return {u'/', 1, Qt::CaseSensitive}; }
};

} // namespace platform
