#pragma once

#include <QString>

namespace sys {

// How a file system writes paths: the separator, the length of a drive's root ("c:\" or "/"),
// and whether names compare ignoring case. The path rules take it as a parameter, so that
// they can be checked against the Windows forms too.
struct PathStyle {
    QChar separator;
    int driveRootLength;
    Qt::CaseSensitivity nameCase;

    bool isDriveRoot(const QString& path) const { return path.size() == driveRootLength && path.endsWith(separator); }
    bool endsWithSeparator(const QString& path) const { return path.endsWith(separator); }
    // name below folder, with one separator between; an empty name gives the folder with its
    // trailing separator.
    QString join(const QString& folder, const QString& name) const
    {
        return (endsWithSeparator(folder) ? folder : folder + separator) + name;
    }

    static PathStyle windows() { return {u'\\', 3, Qt::CaseInsensitive}; }
    static PathStyle host() { return {u'/', 1, Qt::CaseSensitive}; }
};

} // namespace sys
