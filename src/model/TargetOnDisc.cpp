#include "model/TargetOnDisc.h"

#include "model/TargetPaths.h"
#include "system/HostPaths.h"

#include <QFileInfo>
#include <QStringTokenizer>

#include <vector>

using namespace sys;

TargetStatus statusOfTarget(const QString& target, const QString& root)
{
    const QString folder = HostPaths::folderListForm(root);
    if (folder.isEmpty())
        return TargetStatus::Missing;
    if (target.startsWith(QLatin1String("\\\\")))
        return TargetStatus::AboveRoot;

    // Windows reads ".." before it looks at the disc, so it is followed here by the text alone.
    // Views into the target: a target of many parts makes no string for each.
    std::vector<QStringView> names;
    for (const QStringView name : QStringTokenizer(target, u'\\', Qt::SkipEmptyParts)) {
        if (name == u".")
            continue;
        if (name == u"..") {
            if (names.empty())
                return TargetStatus::AboveRoot;
            names.pop_back();
            continue;
        }
        if (nameProblemOf(name) != NameProblem::None)
            return TargetStatus::NameNotOnWindows;
        names.push_back(name);
    }

    QString path = folder;
    for (const QStringView name : names) {
        if (!path.endsWith(u'/'))
            path += u'/';
        path += name;
    }
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString realRoot = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || realRoot.isEmpty())
        return TargetStatus::Missing;
    if (!HostPaths::isWithin(real, realRoot))
        return TargetStatus::LinkOutOfRoot;
    switch (HostPaths::entryTypeOf(real)) {
    case HostPaths::EntryType::Folder:
        return TargetStatus::Found;
    case HostPaths::EntryType::File:
        return target.endsWith(u'\\') ? TargetStatus::Missing : TargetStatus::Found;
    case HostPaths::EntryType::Other:
        return TargetStatus::NotFileOrFolder;
    case HostPaths::EntryType::None:
        break;
    }
    return TargetStatus::Missing;
}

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
