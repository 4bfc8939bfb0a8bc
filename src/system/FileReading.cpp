/*
 * Reads whole regular files under a size limit, either by path or by a case-insensitive name
 * inside a folder given as a path or a descriptor. Every route that opens the file ends in
 * readOpened, which checks type and size on the descriptor before reading and closes it on every
 * outcome. The folder search collects all names equal after case folding, picks the lowest in
 * UTF-16 order, refuses a symbolic link, and records all matches as twins.
 */
#include "system/FileReading.h"

#include "system/Failure.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// The rest of the opened file fd, at most limit bytes of it; fd is closed.
Result<QByteArray> readOpened(int fd, qint64 limit)
{
    // Every return below goes through this, so fd is closed on each path.
    const auto closedWith = [fd](Result<QByteArray> result) {
        ::close(fd);
        return result;
    };
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return closedWith(faultFromErrno(errno));
    if (S_ISDIR(st.st_mode))
        return closedWith(Fault::IsFolder);
    if (!S_ISREG(st.st_mode))
        return closedWith(Fault::NotRegular);
    // The size from fstat refuses a file already too large without reading it; limit 0 accepts
    // only an empty file.
    if (st.st_size > limit)
        return closedWith(Fault::TooLarge);
    QByteArray read;
    for (;;) {
        // One byte past the limit tells a file grown since it was looked at.
        char buffer[65536];
        // With limit 100 at most 101 bytes are asked for in all; a 101st byte means the file grew
        // and gives TooLarge.
        const qint64 wanted = std::min<qint64>(qint64(sizeof buffer), limit + 1 - read.size());
        const ssize_t n = ::read(fd, buffer, size_t(wanted));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return closedWith(faultFromErrno(errno));
        if (n == 0)
            return closedWith(read);
        read.append(buffer, n);
        if (read.size() > limit)
            return closedWith(Fault::TooLarge);
    }
}

// A link or a regular file by the folder's own word, without following the link.
bool mayBeTheFile(DIR* dir, const dirent& entry)
{
    if (entry.d_type == DT_REG || entry.d_type == DT_LNK)
        return true;
    if (entry.d_type != DT_UNKNOWN)
        return false;
    struct stat st { };
    return ::fstatat(::dirfd(dir), entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
        && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
}

} // namespace

Result<QByteArray> readRegularFile(const QString& path, qint64 limit)
{
    // O_NONBLOCK keeps the open of a FIFO or device from waiting; readOpened then refuses anything
    // not regular.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return faultFromErrno(errno);
    return readOpened(fd, limit);
}

FileInFolder::Outcome FileInFolder::outcome() const
{
    if (name.isEmpty())
        return Outcome::None;
    if (contents.ok())
        return Outcome::Read;
    return contents.fault() == Fault::NotRegular ? Outcome::NotAFile : Outcome::Failed;
}

namespace {

// Finds and reads name in the folder open as folderFd, which it closes.
FileInFolder readFileInOwnedFolder(int folderFd, const QString& name, qint64 limit)
{
    FileInFolder file;
    DIR* dir = ::fdopendir(folderFd);
    if (!dir) {
        ::close(folderFd);
        return file;
    }
    const QString folded = name.toCaseFolded();
    QStringList found;
    while (const dirent* entry = ::readdir(dir)) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (entryName.toCaseFolded() == folded && mayBeTheFile(dir, *entry))
            found << entryName;
    }
    if (!found.isEmpty()) {
        // QString orders by UTF-16 code units, as a disc's directory does.
        std::sort(found.begin(), found.end());
        file.twins = found;
        // Upper case sorts before lower case, so "README.TXT" is chosen over "readme.txt".
        file.name = found.first();
        const int fd = ::openat(::dirfd(dir), QFile::encodeName(file.name).constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        // O_NOFOLLOW fails with ELOOP on a symbolic link, which is reported as NotRegular so that
        // outcome() gives NotAFile.
        if (fd < 0 && errno == ELOOP) {
            file.contents = Fault::NotRegular;
        } else if (fd < 0) {
            file.contents = faultFromErrno(errno);
        } else {
            struct stat st { };
            // When fstat fails here, readOpened repeats the check and reports the fault.
            if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
                ::close(fd);
                file.contents = Fault::NotRegular;
            } else {
                file.contents = readOpened(fd, limit);
            }
        }
    }
    ::closedir(dir);
    return file;
}

} // namespace

FileInFolder readFileInFolder(const QString& folder, const QString& name, qint64 limit)
{
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened gives an empty result, whose outcome is None.
    return folderFd < 0 ? FileInFolder{} : readFileInOwnedFolder(folderFd, name, limit);
}

FileInFolder readFileInFolder(int folderDescriptor, const QString& name, qint64 limit)
{
    // Reopening "." gives a descriptor of its own, so closing it leaves the caller's
    // folderDescriptor open.
    const int folderFd = ::openat(folderDescriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folderFd < 0 ? FileInFolder{} : readFileInOwnedFolder(folderFd, name, limit);
}

} // namespace sys
