/*
 * Answers attribute and name queries on a POSIX file system in the shape of Windows attributes:
 * read-only comes from the owner's write bit, hidden from a leading dot, directory from the mode.
 * directoryQuery returns the first name in a folder, by case-insensitive order, that matches a *
 * and ? pattern and that the mask admits, or the name itself when no wildcard is given, and empty
 * text when nothing qualifies.
 */
#include "platform/DirectoryQuery.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace platform {

namespace {

int attributesOf(const QString& name, const struct stat& st)
{
    int attrs = Attr::Normal;
    if (S_ISDIR(st.st_mode))
        attrs |= Attr::Directory;
    if (!(st.st_mode & S_IWUSR))
        attrs |= Attr::ReadOnly;
    if (name.startsWith(u'.'))
        attrs |= Attr::Hidden;
    return attrs;
}

// A folder needs Directory in the mask, and a hidden folder needs Hidden too; a file passes only
// when each of its read-only, hidden or system bits is in the mask, so mask 0 admits plain files
// only.
bool admitted(int attrs, int mask)
{
    if (attrs & Attr::Directory)
        return (mask & Attr::Directory) && !((attrs & Attr::Hidden) && !(mask & Attr::Hidden));
    const int special = attrs & (Attr::ReadOnly | Attr::Hidden | Attr::System);
    return (special & ~mask) == 0;
}

bool statPath(const QString& path, struct stat& st)
{
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

int fileAttributes(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || !statPath(path, st))
        return -1;
    return attributesOf(QDir(path).dirName(), st);
}

QString directoryQuery(const QString& path, int mask)
{
    if (path.isEmpty())
        return {};
    const int slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
    const QString pattern = path.mid(slash + 1);
    const bool wildcard = pattern.isEmpty() || pattern.contains(u'*') || pattern.contains(u'?');

    if (!wildcard) {
        struct stat st {};
        if (!statPath(path, st) || !admitted(attributesOf(pattern, st), mask))
            return {};
        return pattern;
    }

    const QRegularExpression match(
        QRegularExpression::wildcardToRegularExpression(pattern.isEmpty() ? QStringLiteral("*") : pattern),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (!match.match(name).hasMatch())
            continue;
        struct stat st {};
        if (statPath(folder + u'/' + name, st) && admitted(attributesOf(name, st), mask))
            return name;
    }
    return {};
}

} // namespace platform
