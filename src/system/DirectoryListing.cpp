/*
 * Reads a folder's entries with readdir. One call keeps regular files or folders that pass a
 * filter and hands them to a SortedNamesBuilder; the other returns every decoded name in readdir
 * order.
 */
#include "system/DirectoryListing.h"

#include "system/Failure.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace sys {

namespace {

bool isOfKind(DIR* dir, const dirent& entry, EntryKind kind)
{
    // The type readdir reports is trusted except when it is unknown or a link; then fstatat,
    // following links, settles it, and an entry that cannot be stat'ed, such as a dangling link,
    // is dropped.
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return entry.d_type == (kind == EntryKind::File ? DT_REG : DT_DIR);
    struct stat target { };
    if (::fstatat(::dirfd(dir), entry.d_name, &target, 0) != 0)
        return false;
    return kind == EntryKind::File ? S_ISREG(target.st_mode) : S_ISDIR(target.st_mode);
}

} // namespace

Result<SortedNames> listDirectory(const QString& folder, EntryKind kind, const SortedNamesBuilder::Filter& keep)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return faultFromErrno(errno);
    SortedNamesBuilder found;
    while (const dirent* entry = ::readdir(dir)) {
        // Every name starting with a dot is skipped, "." and ".." included.
        if (entry->d_name[0] == '.' || !isOfKind(dir, *entry, kind))
            continue;
        found.add(QByteArrayView(entry->d_name, qsizetype(std::strlen(entry->d_name))), keep);
    }
    ::closedir(dir);
    return found.build();
}

Result<QStringList> listAllNames(const QString& folder)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return faultFromErrno(errno);
    QStringList found;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            found << QFile::decodeName(entry->d_name);
    }
    ::closedir(dir);
    return found;
}

} // namespace sys
