#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace sys {

// One entry of a folder as it is on the disc, looked at without being opened or followed: a
// pipe would block, a device would act, a link could lead anywhere.
struct FolderEntry {
    enum class Kind { File, Folder, Link, Other, Unknown };

    QByteArray rawName; // as the host holds it, to go on from
    QString name;
    Kind kind = Kind::Unknown;
    qint64 size = 0;    // of a file
    int kindError = 0;  // errno where the kind could not be found (Kind::Unknown)
    int readError = 0;  // errno where a file may not be read by us
};

struct FolderReading {
    int error = 0;          // errno where the folder, or the rest of it, could not be read
    bool cancelled = false; // keepGoing said no; the entries are those met before
};

// The entries of the folder at path, "." and ".." left out, in the host's order. A link at path
// itself is followed only where followLink is set. keepGoing is asked before each entry.
FolderReading readFolderEntries(const QByteArray& path, bool followLink, const std::function<bool()>& keepGoing,
                                std::vector<FolderEntry>& entries);

} // namespace sys
