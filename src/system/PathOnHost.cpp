/*
 * Answers questions about host paths on their raw bytes: what kind of entry a path names, its
 * resolved form, its folder and last name, its absolute form, and whether files can be made in a
 * folder. Each function stands alone with no shared state, using stat, realpath, getcwd and
 * access.
 */
#include "system/PathOnHost.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace sys::PathOnHost {

Entry entryAt(const QByteArray& path)
{
    struct stat st { };
    // stat follows links, so after a failed stat lstat tells a dangling link from nothing at all.
    if (::stat(path.constData(), &st) != 0) {
        struct stat link { };
        return ::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode) ? Entry::DanglingLink : Entry::None;
    }
    if (S_ISREG(st.st_mode))
        return Entry::File;
    if (S_ISDIR(st.st_mode))
        return Entry::Folder;
    return Entry::Other;
}

QByteArray canonical(const QByteArray& path)
{
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return {};
    QByteArray result(resolved);
    std::free(resolved);
    return result;
}

QByteArray folderOf(const QByteArray& path)
{
    QByteArray trimmed = path;
    // Trailing slashes are dropped but a lone "/" is kept: "a/b/" gives "a", and "/a" gives "/"
    // through the slash == 0 case.
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : trimmed.left(slash);
}

QByteArray nameOf(const QByteArray& path)
{
    QByteArray trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    // With no slash, lastIndexOf gives -1, so mid(0) returns the whole trimmed name.
    return trimmed.mid(trimmed.lastIndexOf('/') + 1);
}

QByteArray absolute(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    char* here = ::getcwd(nullptr, 0);
    // Where the working folder cannot be had, the relative path comes back unchanged.
    if (!here)
        return path;
    QByteArray result(here);
    std::free(here);
    return path.isEmpty() ? result : (result.endsWith('/') ? result : result + '/') + path;
}

// Making an entry in a folder needs both write and search permission on it.
bool mayWriteIn(const QByteArray& folder) { return ::access(folder.constData(), W_OK | X_OK) == 0; }

} // namespace sys::PathOnHost
