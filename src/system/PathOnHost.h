#pragma once

#include <QByteArray>

// Facts about a path on the host, as bytes: a name that is not valid UTF-8 is kept as it is.
namespace sys::PathOnHost {

enum class Entry {
    None,         // nothing of that name
    File,         // a regular file, or a link to one
    Folder,       // a folder, or a link to one
    DanglingLink, // a link that leads nowhere
    Other,        // a pipe, a device or a socket, or a link to one
};
Entry entryAt(const QByteArray& path);

// path with every link and "." or ".." resolved; empty where it cannot be.
QByteArray canonical(const QByteArray& path);

// The folder path lies in and the last name, as the bytes give them ("a/b" is "a" and "b",
// "b" is "." and "b").
QByteArray folderOf(const QByteArray& path);
QByteArray nameOf(const QByteArray& path);

// path made absolute against the working folder, if it is not already.
QByteArray absolute(const QByteArray& path);

// Whether we may make files in folder.
bool mayWriteIn(const QByteArray& folder);

} // namespace sys::PathOnHost
