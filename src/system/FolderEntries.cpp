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

} // namespace

FolderReading readFolderEntries(const QByteArray& path, bool followLink, const std::function<bool()>& keepGoing,
                                std::vector<FolderEntry>& entries)
{
    FolderReading reading;
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.constData(), flags);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        reading.error = errno;
        if (fd >= 0)
            ::close(fd);
        return reading;
    }
    for (;;) {
        errno = 0;
        const dirent* d = ::readdir(dir);
        if (!d) {
            reading.error = errno;
            break;
        }
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        if (keepGoing && !keepGoing()) {
            reading.cancelled = true;
            break;
        }
        FolderEntry entry;
        entry.rawName = QByteArray(d->d_name);
        entry.name = QFile::decodeName(entry.rawName);
        struct stat st { };
        if (::fstatat(::dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            entry.kindError = errno;
        } else {
            entry.kind = kindOf(st.st_mode);
            if (entry.kind == FolderEntry::Kind::File) {
                entry.size = st.st_size;
                // The owner's read bit answers for the usual case without asking the system.
                const bool ownReadable = st.st_uid == ::geteuid() && (st.st_mode & S_IRUSR);
                if (!ownReadable && ::faccessat(::dirfd(dir), d->d_name, R_OK, AT_EACCESS) != 0)
                    entry.readError = errno;
            }
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return reading;
}

} // namespace sys
