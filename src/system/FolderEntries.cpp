/*
 * Opens folders and lists their entries without opening or following any entry. openFolder or
 * openFolderAt gives a descriptor together with the device and inode it names, so a later open can
 * check it found the same folder. readFolderEntries then lists that descriptor through a
 * duplicate, stating each name without following it.
 */
#include "system/FolderEntries.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;

FolderEntry::Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FolderEntry::Kind::File;
    if (S_ISDIR(mode))
        return FolderEntry::Kind::Folder;
    if (S_ISLNK(mode))
        return FolderEntry::Kind::Link;
    return FolderEntry::Kind::Other;
}

// Takes the result of an open. A failed open (fd negative) skips fstat, so identity is set to
// zeros and the negative fd comes back with open's errno.
int identified(int fd, FolderIdentity& identity)
{
    struct stat st { };
    if (fd >= 0 && ::fstat(fd, &st) != 0) {
        // close may change errno, so fstat's errno is kept and put back for the caller.
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    identity = {st.st_dev, st.st_ino};
    return fd;
}

} // namespace

int openFolder(const QByteArray& path, FolderIdentity& identity)
{
    return identified(::open(path.constData(), FolderFlags), identity);
}

int openFolderAt(int parentFd, const char* name, FolderIdentity& identity)
{
    return identified(::openat(parentFd, name, FolderFlags | O_NOFOLLOW), identity);
}

FolderReading readFolderEntries(int folderFd, const std::function<bool()>& keepGoing, std::vector<FolderEntry>& entries)
{
    FolderReading reading;
    // A descriptor of its own, which the directory stream closes; it shares the position.
    const int fd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        reading.error = errno;
        if (fd >= 0)
            ::close(fd);
        return reading;
    }
    const uid_t me = ::geteuid();
    for (;;) {
        // readdir returns null both at the end and on failure; only a nonzero errno tells a
        // failure.
        errno = 0;
        const dirent* d = ::readdir(dir);
        if (!d) {
            reading.error = errno;
            break;
        }
        // Skipped before keepGoing is asked, so "." and ".." never use up a call to it.
        if (d->d_name[0] == '.' && (d->d_name[1] == 0 || (d->d_name[1] == '.' && d->d_name[2] == 0)))
            continue;
        if (keepGoing && !keepGoing()) {
            reading.cancelled = true;
            break;
        }
        FolderEntry& entry = entries.emplace_back();
        entry.rawName = QByteArray(d->d_name);
        entry.name = QFile::decodeName(entry.rawName);
        struct stat st { };
        // AT_SYMLINK_NOFOLLOW makes a link report itself as Kind::Link rather than what it leads
        // to; on failure kind stays Unknown.
        if (::fstatat(::dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            entry.kindError = errno;
        } else {
            entry.kind = kindOf(st.st_mode);
            if (entry.kind == FolderEntry::Kind::File) {
                entry.size = st.st_size;
                // The owner's read bit answers for the usual case without asking the system.
                const bool ownReadable = st.st_uid == me && (st.st_mode & S_IRUSR);
                // AT_EACCESS checks with the effective ids, the same ones geteuid gave for me.
                if (!ownReadable && ::faccessat(::dirfd(dir), d->d_name, R_OK, AT_EACCESS) != 0)
                    entry.readError = errno;
            } else if (entry.kind == FolderEntry::Kind::Folder) {
                entry.device = st.st_dev;
                entry.inode = st.st_ino;
            }
        }
    }
    ::closedir(dir);
    return reading;
}

} // namespace sys
