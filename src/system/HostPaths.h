#pragma once

#include <QString>

namespace sys::HostPaths {

// The form the folder list gives: absolute, "/" separators, a trailing "/" only for "/" itself.
QString folderListForm(const QString& path);

// path when it is a folder, else the nearest folder above it that is still there, in the folder
// list's form; "/" at the last.
QString nearestFolder(const QString& path);

// A typed folder text made absolute against base (the folder the user is looking at).
QString absoluteFolder(const QString& typed, const QString& base);

// The mount point that holds path (the "drive" of the path).
QString driveOf(const QString& path);

// name below folder in the host's form: one "/" between them.
QString join(const QString& folder, const QString& name);

enum class EntryType { None, File, Folder, Other };

// What a path names, the one way to ask it.
struct Entry {
    // A link taken as what it leads to: a regular file, a folder, something else (a pipe, a
    // device, a socket), or nothing (a link to nothing too).
    EntryType type = EntryType::None;
    bool link = false;     // the path itself is a link, even one that leads nowhere
    bool hidden = false;   // its name begins with a dot
    bool readOnly = false; // the owner of what it names lacks the write bit

    // Whether there is an entry of that name, a link counted as itself.
    bool exists() const { return link || type != EntryType::None; }
    // A file or something else that is no folder.
    bool isNoFolder() const { return type == EntryType::File || type == EntryType::Other; }
};
Entry entryOf(const QString& path);
// entryOf(path).type.
EntryType entryTypeOf(const QString& path);

// True when path lies in folder or is folder, compared at a component boundary.
bool isWithin(const QString& path, const QString& folder);

// Where path lies against root once every link on the way, path's own and root's, is followed:
// Inside root (or root itself) or Outside it. Unresolved when either names nothing that can be
// followed to its end (nothing there, a link to nothing, a loop of links, a folder that may
// not be searched): each caller says itself what that means to it.
enum class Containment { Inside, Outside, Unresolved };
Containment containmentIn(const QString& path, const QString& root);

} // namespace sys::HostPaths
