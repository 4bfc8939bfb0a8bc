#include "system/ImageOutput.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

constexpr int NameTries = 100;

// ".NAME.X7Q2KP.part": hidden beside the image, and told apart from another run's.
QByteArray hiddenName(const QByteArray& name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray random;
    for (int i = 0; i < 6; ++i)
        random += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return '.' + name + '.' + random + ".part";
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether name in folder is still the file open as file: a neighbour may have renamed
// something else over it.
bool nameIsFile(int folder, const QByteArray& name, int file)
{
    struct stat named { };
    struct stat opened { };
    return ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(file, &opened) == 0
        && sameFile(named, opened);
}

} // namespace

std::unique_ptr<ImageOutput> ImageOutput::create(const QByteArray& folder, const QByteArray& name, int& err,
                                                 Naming naming)
{
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        err = errno;
        return nullptr;
    }
    if (naming == Naming::UnnamedWherePossible) {
        const int file = ::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (file >= 0)
            return std::unique_ptr<ImageOutput>(new ImageOutput(folderFd, file, folder, name, {}));
        // Refused by a file system without unnamed files: a named one instead. Any other
        // refusal (no right to write, no room) a named file would meet too.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            err = errno;
            ::close(folderFd);
            return nullptr;
        }
    }
    for (int tries = 0; tries < NameTries; ++tries) {
        const QByteArray partial = hiddenName(name);
        const int file = ::openat(folderFd, partial.constData(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC,
                                  0666);
        if (file >= 0)
            return std::unique_ptr<ImageOutput>(new ImageOutput(folderFd, file, folder, name, partial));
        if (errno != EEXIST)
            break;
    }
    err = errno;
    ::close(folderFd);
    return nullptr;
}

ImageOutput::ImageOutput(int folder, int file, QByteArray folderPath, QByteArray name, QByteArray partialName)
    : m_folder(folder)
    , m_file(file)
    , m_folderPath(std::move(folderPath))
    , m_name(std::move(name))
    , m_partialName(std::move(partialName))
{
}

ImageOutput::~ImageOutput()
{
    if (!m_placed && !m_partialName.isEmpty() && nameIsFile(m_folder, m_partialName, m_file))
        ::unlinkat(m_folder, m_partialName.constData(), 0);
    ::close(m_file);
    ::close(m_folder);
}

qint64 ImageOutput::size() const
{
    struct stat st { };
    return ::fstat(m_file, &st) == 0 ? qint64(st.st_size) : -1;
}

bool ImageOutput::linkFileAs(const QByteArray& name, int& err) const
{
    // The file open here, whatever its partial name now names: through /proc, which any user
    // may do, else by the descriptor itself, which needs a privilege.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file);
    if (::linkat(AT_FDCWD, self.constData(), m_folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    err = errno;
    if (err == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
        if (::linkat(m_file, "", m_folder, name.constData(), AT_EMPTY_PATH) == 0)
            return true;
        err = errno;
    }
    return false;
}

ImageOutput::Placing ImageOutput::putInPlace(bool replaceExisting, int& err)
{
    struct stat atPath { };
    struct stat held { };
    if (::stat(m_folderPath.constData(), &atPath) != 0 || ::fstat(m_folder, &held) != 0 || !sameFile(atPath, held))
        return Placing::FolderMoved;
    // A file without any name left can be named again only where it was made unnamed.
    if (!m_partialName.isEmpty() && !nameIsFile(m_folder, m_partialName, m_file))
        return Placing::PartialTaken;
    if (!replaceExisting) {
        // A link fails where the name exists: nothing that appeared meanwhile is replaced.
        if (!linkFileAs(m_name, err))
            return err == EEXIST ? Placing::NameTaken : Placing::Failed;
    } else {
        QByteArray temporary;
        for (int tries = 0; tries < NameTries && temporary.isEmpty(); ++tries) {
            const QByteArray candidate = hiddenName(m_name);
            if (linkFileAs(candidate, err))
                temporary = candidate;
            else if (err != EEXIST)
                return Placing::Failed;
        }
        if (temporary.isEmpty())
            return Placing::Failed;
        if (::renameat(m_folder, temporary.constData(), m_folder, m_name.constData()) != 0) {
            err = errno;
            ::unlinkat(m_folder, temporary.constData(), 0);
            return Placing::Failed;
        }
    }
    m_placed = true;
    if (!m_partialName.isEmpty() && nameIsFile(m_folder, m_partialName, m_file))
        ::unlinkat(m_folder, m_partialName.constData(), 0);
    return Placing::Done;
}

} // namespace sys
