/*
 * Derives Windows-style attribute bits from stat results and the last name component, then tests
 * them against a mask to decide whether a path counts as found, with the name taken literally.
 */
#include "system/DirectoryQuery.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace sys {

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

bool admitted(int attrs, int mask)
{
    // A folder needs Directory in mask, plus Hidden when its name starts with a dot; its write bit
    // plays no part.
    if (attrs & Attr::Directory)
        return (mask & Attr::Directory) && !((attrs & Attr::Hidden) && !(mask & Attr::Hidden));
    // A file passes when mask covers each of its special bits: a hidden read-only file (3) needs
    // mask bits 1 and 2, and a file with no special bits passes under any mask.
    const int special = attrs & (Attr::ReadOnly | Attr::Hidden | Attr::System);
    return (special & ~mask) == 0;
}

bool statPath(const QString& path, struct stat& st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

} // namespace

int fileAttributes(const QString& path)
{
    struct stat st { };
    if (path.isEmpty() || !statPath(path, st))
        return -1;
    return attributesOf(QDir(path).dirName(), st);
}

QString directoryQuery(const QString& path, int mask)
{
    if (path.isEmpty())
        return {};
    // A name is a name: "*" and "?" are characters a Linux file name may hold.
    const QString name = QDir::cleanPath(path) == QLatin1String("/") ? QStringLiteral("/") : QDir(path).dirName();
    struct stat st { };
    if (!statPath(path, st) || !admitted(attributesOf(name, st), mask))
        return {};
    return name;
}

} // namespace sys
