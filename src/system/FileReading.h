#pragma once

#include "system/Failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sys {

// The whole of a regular file of at most limit bytes. Never waits on the file: a pipe, a device
// or a folder is refused (failure 75), and a larger file gives failure 7 (out of memory).
Failure readRegularFile(const QString& path, qint64 limit, QByteArray& bytes);

// A file of a folder found by its name in any letter case, as Windows finds one on a disc.
struct FileInFolder {
    enum class Outcome {
        Read,     // bytes hold the whole file
        None,     // the folder holds nothing of that name but folders and special files, or cannot be read
        NotAFile, // a link, wherever it leads, or a special file put in its place since: never read
        Failed,   // found but not read: failure says why
    };
    Outcome outcome = Outcome::None;
    QString name; // as the folder spells it; empty for None
    // Every name of the folder equal to the one asked for but for letter case, in the order a
    // disc lists them (by UTF-16 code units): name is the first. More than one is a fault, as
    // Windows sees one name and reads one of them.
    QStringList twins;
    QByteArray bytes;
    Failure failure;
};

// Opens folder once and finds name in it: the first, in the order a disc lists them, of the
// names equal to it case-folded; links and regular files count, folders and special files are
// passed over. The file is opened from the folder's descriptor without following a
// link and without waiting, checked on that descriptor to be a regular file and read from it:
// nothing outside the folder is opened, and what is read is what was checked. A file of more
// than limit bytes gives failure 7 (out of memory), after at most limit + 1 bytes read.
FileInFolder readFileInFolder(const QString& folder, const QString& name, qint64 limit);
// The same in the folder open as folderDescriptor, which stays open.
FileInFolder readFileInFolder(int folderDescriptor, const QString& name, qint64 limit);

} // namespace sys
