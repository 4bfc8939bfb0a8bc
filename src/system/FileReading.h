#pragma once

#include "system/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sys {

// The whole of a regular file of at most limit bytes. Never waits on the file: a pipe or a device
// is NotRegular, a folder IsFolder, and a larger file TooLarge.
Result<QByteArray> readRegularFile(const QString& path, qint64 limit);

// A file of a folder found by its name in any letter case, as Windows finds one on a disc.
struct FileInFolder {
    enum class Outcome {
        Read,     // contents hold the whole file
        None,     // the folder holds nothing of that name but folders and special files, or cannot be read
        NotAFile, // a link, wherever it leads, or a special file put in its place since: never read
        Failed,   // found but not read: contents say why
    };
    QString name; // as the folder spells it; empty for None
    // Every name of the folder equal to the one asked for but for letter case, in the order a
    // disc lists them (by UTF-16 code units): name is the first. More than one is a fault, as
    // Windows sees one name and reads one of them.
    QStringList twins;
    // The whole file, or why it was not read: NotRegular for a link or a special file, which is
    // never read.
    Result<QByteArray> contents = Fault::NotFound;

    Outcome outcome() const;
};

// Opens folder once and finds name in it: the first, in the order a disc lists them, of the
// names equal to it case-folded; links and regular files count, folders and special files are
// passed over. The file is opened from the folder's descriptor without following a
// link and without waiting, checked on that descriptor to be a regular file and read from it:
// nothing outside the folder is opened, and what is read is what was checked. A file of more
// than limit bytes is TooLarge, after at most limit + 1 bytes read.
FileInFolder readFileInFolder(const QString& folder, const QString& name, qint64 limit);
// The same in the folder open as folderDescriptor, which stays open.
FileInFolder readFileInFolder(int folderDescriptor, const QString& name, qint64 limit);

} // namespace sys
