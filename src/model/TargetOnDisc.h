#pragma once

#include <QHash>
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

// Targets are looked up on the host as Windows finds them on the disc: each name of the way in
// any letter case, the exact spelling first, else the first name in that folder equal to it
// case-folded (by exact name, where several are). A folder that lies outside the root is not
// searched. With an empty root nothing is looked up: a target inside the root by its text is
// Missing. Nothing on the host is opened but the way's own folders; the work grows with the
// target's length, never with its square.
TargetStatus statusOfTarget(const QString& target, const QString& root);

// Where on the host target is found below root, the names as the host spells them: a file, or
// a folder, inside the root (a Found target). Nothing for any other status.
std::optional<QString> foundHostPath(const QString& target, const QString& root);

// The same lookups for many targets below one root: each folder searched for a name in other
// letter case is listed once, whatever the number of targets.
class TargetLookup {
public:
    explicit TargetLookup(const QString& root);

    TargetStatus statusOf(const QString& target);
    std::optional<QString> foundHostPath(const QString& target);

private:
    struct Found {
        TargetStatus status = TargetStatus::Missing;
        QString path; // where Found
    };
    Found find(const QString& target);
    const QString* nameInOtherCase(const QString& folder, const QString& name);

    QString m_folder; // the root in the folder list's form; empty: no lookups
    // For each folder listed: each name case-folded, and the name it stands for.
    QHash<QString, QHash<QString, QString>> m_foldedNames;
};

// Found or Missing: a target the settings may hold.
inline bool isUsable(TargetStatus status) { return status == TargetStatus::Found || status == TargetStatus::Missing; }

// Why a target that is not usable cannot be used, for a message.
QString reasonTargetIsUnusable(TargetStatus status);

// The names a target leads through below the root, "." and ".." read as Windows reads them,
// before it looks at the disc: "Doc\..\Setup.exe" is {"Setup.exe"}. Nothing when it climbs above
// the root.
std::optional<QStringList> namesOfTarget(const QString& target);
