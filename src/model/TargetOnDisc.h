#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a target text read from a file names below the root, by the rules a choice in the file
// chooser obeys.
enum class TargetStatus {
    Found,            // a file, or a folder where the target ends in "\", inside the root
    Missing,          // nothing of that kind there yet
    AboveRoot,        // ".." climbs above the root, or a network path ("\\host\...")
    LinkOutOfRoot,    // a link on the way leads out of the root
    NameNotOnWindows, // a name Windows cannot hold ("C:", "CON", a trailing dot...)
    NotFileOrFolder,  // a pipe, a device or a socket
};

// Nothing on the host is opened but the path's own folders; the work grows with the target's
// length, never with its square.
TargetStatus statusOfTarget(const QString& target, const QString& root);

// Found or Missing: a target the settings may hold.
inline bool isUsable(TargetStatus status) { return status == TargetStatus::Found || status == TargetStatus::Missing; }

// Why a target that is not usable cannot be used, for a message.
QString reasonTargetIsUnusable(TargetStatus status);

// The names a target leads through below the root, "." and ".." read as Windows reads them,
// before it looks at the disc: "Doc\..\Setup.exe" is {"Setup.exe"}. Nothing when it climbs above
// the root.
std::optional<QStringList> namesOfTarget(const QString& target);
