#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>
#include <vector>

namespace sys {

// One entry of a folder as it is on the disc, looked at without being opened or followed: a
// pipe would block, a device would act, a link could lead anywhere.
struct FolderEntry {
    enum class Kind { File, Folder, Link, Other, Unknown };

    QByteArray rawName; // as the host holds it, to go on from
    QString name;
    Kind kind = Kind::Unknown;
    qint64 size = 0;   // of a file
    int kindError = 0; // errno where the kind could not be found (Kind::Unknown)
    int readError = 0; // errno where a file may not be read by us
    dev_t device = 0;  // of a folder: what opening it later must find again
    ino_t inode = 0;
};

struct FolderReading {
    int error = 0;          // errno where the folder, or the rest of it, could not be read
    bool cancelled = false; // keepGoing said no; the entries are those met before
};

// Where a folder was found, to tell it from whatever stands in its place later.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

// The folder at path opened for reading, a link at path followed; -1 with errno set where it
// cannot be. identity receives what was opened.
int openFolder(const QByteArray& path, FolderIdentity& identity);

// The folder name inside the folder open at parentFd, opened without following a link at name:
// -1 with errno set where it cannot be (ELOOP or ENOTDIR where a link or a file stands there).
// identity receives what was opened.
int openFolderAt(int parentFd, const char* name, FolderIdentity& identity);

// The entries of the folder open at folderFd (which stays open), read once from its position,
// "." and ".." left out, in the host's order. keepGoing is asked before each entry.
FolderReading readFolderEntries(int folderFd, const std::function<bool()>& keepGoing,
                                std::vector<FolderEntry>& entries);

} // namespace sys
