/*
 * Turns paths typed or shown into the folder list's form and answers questions about them. entryOf
 * and entryTypeOf stat the host path, containmentIn compares paths after realpath, and driveOf
 * picks among the mounted volumes. nearestFolder, absoluteFolder and driveOf all normalise through
 * folderListForm first.
 */
#include "system/HostPaths.h"

#include "system/PathStyle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cstdlib>
#include <sys/stat.h>

namespace sys::HostPaths {

namespace {

// path with every link followed, or empty when it cannot be followed to its end.
QString resolved(const QString& path)
{
    char* real = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!real)
        return {};
    const QString found = QFile::decodeName(real);
    std::free(real);
    return found;
}

} // namespace

QString folderListForm(const QString& path)
{
    // For example "/home//me/./" becomes "/home/me"; an empty path stays empty.
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (clean.isEmpty())
        return clean;
    // The size check keeps "/" itself as the one trailing slash.
    while (clean.size() > 1 && clean.endsWith(u'/'))
        clean.chop(1);
    return clean;
}

QString nearestFolder(const QString& path)
{
    QString folder = folderListForm(path);
    // Climbs one component at a time: "/a/b/c.txt", where c.txt is a file, gives "/a/b". The loop
    // stops once a component is its own parent, as "/" is.
    while (entryTypeOf(folder) != EntryType::Folder) {
        const QString above = QFileInfo(folder).path();
        if (above == folder)
            break;
        folder = above;
    }
    return folder;
}

QString absoluteFolder(const QString& typed, const QString& base)
{
    if (typed.isEmpty())
        return {};
    QString path = typed;
    // A relative text is joined onto base, or onto the process's current folder when base is
    // empty.
    if (!QDir::isAbsolutePath(path))
        path = join(base.isEmpty() ? QDir::currentPath() : base, path);
    return folderListForm(path);
}

QString join(const QString& folder, const QString& name) { return PathStyle::host().join(folder, name); }

bool isWithin(const QString& path, const QString& folder)
{
    // "/" is handled apart because folder + "/" would be "//", which no clean path starts with.
    if (folder == QLatin1String("/"))
        return path.startsWith(u'/');
    // Requiring the "/" keeps "/ab" from counting as inside "/a".
    return path == folder || path.startsWith(folder + u'/');
}

Containment containmentIn(const QString& path, const QString& root)
{
    // Both sides are resolved, so a link inside root that leads out of it counts as Outside.
    const QString real = resolved(path);
    const QString realRoot = resolved(root);
    if (real.isEmpty() || realRoot.isEmpty())
        return Containment::Unresolved;
    return isWithin(real, realRoot) ? Containment::Inside : Containment::Outside;
}

Entry entryOf(const QString& path)
{
    Entry entry;
    if (path.isEmpty())
        return entry;
    const QByteArray hostPath = QFile::encodeName(path);
    struct stat st { };
    // lstat sees the link itself, then stat follows it: a link to nothing has link set and type
    // None.
    entry.link = ::lstat(hostPath.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (::stat(hostPath.constData(), &st) != 0)
        return entry;
    if (S_ISREG(st.st_mode))
        entry.type = EntryType::File;
    else
        entry.type = S_ISDIR(st.st_mode) ? EntryType::Folder : EntryType::Other;
    entry.hidden = QFileInfo(QDir::cleanPath(path)).fileName().startsWith(u'.');
    // The bit, never access(): root may write whatever it likes.
    entry.readOnly = !(st.st_mode & S_IWUSR);
    return entry;
}

EntryType entryTypeOf(const QString& path) { return entryOf(path).type; }

QString driveOf(const QString& path)
{
    QString best = QStringLiteral("/");
    const QString p = folderListForm(path);
    // Keeps the longest mount root that holds the path, so "/home/me" lies on a "/home" mount
    // rather than on "/".
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = folderListForm(volume.rootPath());
        if (isWithin(p, root) && root.size() > best.size())
            best = root;
    }
    return best;
}

} // namespace sys::HostPaths
