/*
 * Resolves a root-relative target text ("\" between names) against a root folder on the host, the
 * way Windows would find it on the disc. Each target goes through three stages in
 * TargetLookup::find. First, "." and ".." are folded by text alone and every name is checked for
 * Windows validity. Second, the names are walked one folder at a time, trying the exact spelling
 * and then a case-insensitive match from a folder listing. Third, the end point is checked to
 * still lie inside the root and to be a file or folder. Listings are cached per folder in
 * m_foldedNames, so one TargetLookup lists a folder once across many targets; the free functions
 * build a fresh lookup per call.
 */
#include "model/TargetOnDisc.h"

#include "model/TargetPaths.h"
#include "system/DirectoryListing.h"
#include "system/HostPaths.h"

#include <QStringTokenizer>

#include <vector>

using namespace sys;

// An empty root leaves m_folder empty, which makes find stop after its text checks and answer
// Missing.
TargetLookup::TargetLookup(const QString& root)
    : m_folder(root.isEmpty() ? QString() : HostPaths::folderListForm(root))
{
}

TargetLookup::Found TargetLookup::find(const QString& target)
{
    // A network path is refused before splitting, since SkipEmptyParts would drop its empty parts
    // and read "\\host\x" as "host\x".
    if (target.startsWith(QLatin1String("\\\\")))
        return {TargetStatus::AboveRoot, {}};

    // Windows reads ".." before it looks at the disc, so it is followed here by the text alone.
    // Views into the target: a target of many parts makes no string for each.
    std::vector<QStringView> names;
    // Empty parts are skipped, so "a\\b" and "\a\b" both read as {"a", "b"}; "Doc\..\Setup.exe"
    // ends as {"Setup.exe"}.
    for (const QStringView name : QStringTokenizer(target, u'\\', Qt::SkipEmptyParts)) {
        if (name == u".")
            continue;
        // A ".." with nothing left to climb out of, as in "..\x" or "a\..\..\x", leaves the root.
        if (name == u"..") {
            if (names.empty())
                return {TargetStatus::AboveRoot, {}};
            names.pop_back();
            continue;
        }
        // Each name is checked as it is met, so a bad name rejects the target even when a later
        // ".." would remove it ("CON\..\x").
        if (nameProblemOf(name) != NameProblem::None)
            return {TargetStatus::NameNotOnWindows, {}};
        names.push_back(name);
    }
    // With no root, a target that passed the text checks is Missing, the default of Found.
    if (m_folder.isEmpty())
        return {};

    // Down the way one name at a time; the first name not there ends the search.
    QString path = m_folder;
    // path grows in the host's spelling: a name matched in other case is joined as the folder
    // lists it, not as the target writes it.
    for (const QStringView view : names) {
        const QString name = view.toString();
        const QString exact = HostPaths::join(path, name);
        if (HostPaths::entryOf(exact).exists()) {
            path = exact;
        } else if (const QString* other = nameInOtherCase(path, name)) {
            path = HostPaths::join(path, *other);
        } else {
            return {};
        }
    }
    // Containment is checked after the walk because a link anywhere on the way can lead out; a
    // path whose containment cannot be told counts as Missing.
    switch (HostPaths::containmentIn(path, m_folder)) {
    case HostPaths::Containment::Inside:
        break;
    case HostPaths::Containment::Outside:
        return {TargetStatus::LinkOutOfRoot, {}};
    case HostPaths::Containment::Unresolved:
        return {};
    }
    switch (HostPaths::entryTypeOf(path)) {
    case HostPaths::EntryType::Folder:
        return {TargetStatus::Found, path};
    case HostPaths::EntryType::File:
        // A trailing "\" asks for a folder, so a file there is Missing; a folder is Found with or
        // without the "\".
        return target.endsWith(u'\\') ? Found{} : Found{TargetStatus::Found, path};
    case HostPaths::EntryType::Other:
        return {TargetStatus::NotFileOrFolder, {}};
    case HostPaths::EntryType::None:
        break;
    }
    return {};
}

// Lists folder once, folds each name, and keeps the map in m_foldedNames; the returned pointer
// points into that cache.
const QString* TargetLookup::nameInOtherCase(const QString& folder, const QString& name)
{
    auto listed = m_foldedNames.constFind(folder);
    if (listed == m_foldedNames.cend()) {
        QHash<QString, QString> folded;
        QStringList names;
        // A folder a link leads out to is no part of the disc.
        if (folder == m_folder || HostPaths::containmentIn(folder, m_folder) == HostPaths::Containment::Inside) {
            names = listAllNames(folder).valueOr({});
        }
        for (const QString& n : names) {
            // Where several names fold alike the smallest by UTF-16 code units wins: "README" and
            // "Readme" both fold to "readme", and "README" stays since 'E' (0x45) sorts before 'e'
            // (0x65).
            QString& first = folded[n.toCaseFolded()];
            if (first.isEmpty() || n < first)
                first = n;
        }
        // An empty listing is cached too, so a folder that failed to list is not listed again.
        listed = m_foldedNames.insert(folder, folded);
    }
    const auto found = listed->constFind(name.toCaseFolded());
    return found == listed->cend() ? nullptr : &*found;
}

TargetStatus TargetLookup::statusOf(const QString& target) { return find(target).status; }

std::optional<QString> TargetLookup::foundHostPath(const QString& target)
{
    Found found = find(target);
    return found.status == TargetStatus::Found ? std::optional(std::move(found.path)) : std::nullopt;
}

// A fresh TargetLookup per call: nothing is cached between calls.
TargetStatus statusOfTarget(const QString& target, const QString& root) { return TargetLookup(root).statusOf(target); }

std::optional<QString> foundHostPath(const QString& target, const QString& root)
{
    return TargetLookup(root).foundHostPath(target);
}

// Found and Missing are usable, so they give an empty reason.
QString reasonTargetIsUnusable(TargetStatus status)
{
    switch (status) {
    case TargetStatus::AboveRoot:
        return QStringLiteral("ルートフォルダの外を指しています");
    case TargetStatus::LinkOutOfRoot:
        return QStringLiteral("ルートフォルダの外へのリンクを通っています");
    case TargetStatus::NameNotOnWindows:
        return QStringLiteral("Windows のファイル名に使えない名前を含んでいます");
    case TargetStatus::NotFileOrFolder:
        return QStringLiteral("ファイルでもフォルダでもありません");
    case TargetStatus::Found:
    case TargetStatus::Missing:
        break;
    }
    return {};
}

// The same "." and ".." folding as find, without its network-path and name checks and without
// touching the disc.
std::optional<QStringList> namesOfTarget(const QString& target)
{
    QStringList names;
    for (const QString& name : target.split(u'\\', Qt::SkipEmptyParts)) {
        if (name == u".")
            continue;
        if (name == u"..") {
            if (names.isEmpty())
                return std::nullopt;
            names.removeLast();
            continue;
        }
        names << name;
    }
    return names;
}
