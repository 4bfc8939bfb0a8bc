#include "system/AtomicTextFile.h"

#include "system/CodePage932.h"
#include "system/Failure.h"
#include "system/OpenFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace sys {

namespace {

bool holdsLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        if (AtomicTextFileSeam::injected(AtomicTextFileSeam::Step::Write))
            return false;
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The permission bits a newly created file gets here.
unsigned newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

struct InjectedFailure {
    int nth = 0;
    int err = 0;
    int count = 0;
};

std::array<InjectedFailure, 7>& injections()
{
    static std::array<InjectedFailure, 7> steps;
    return steps;
}

} // namespace

AtomicTextFile::~AtomicTextFile() { discard(); }

void AtomicTextFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempName.isEmpty())
        ::unlinkat(m_folder, m_tempName.constData(), 0);
    m_tempName.clear();
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = -1;
    m_inPlace = false;
    m_text.clear();
}

Status AtomicTextFile::open(const QString& path)
{
    discard();
    m_fault.reset();
    if (path.isEmpty())
        return Fault::Other;
    const QFileInfo target(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    OpenFolder folder;
    if (const Status opened = folder.open(target.absolutePath()); !opened)
        return opened;
    return open(folder, target.fileName());
}

Status AtomicTextFile::open(const OpenFolder& folder, const QString& name)
{
    discard();
    m_fault.reset();
    if (name.isEmpty() || name.contains(u'/') || !folder.isOpen())
        return Fault::Other;
    // A descriptor of our own: the caller's folder may be closed before the commit.
    m_folder = ::fcntl(folder.descriptor(), F_DUPFD_CLOEXEC, 0);
    if (m_folder < 0)
        return faultFromErrno(errno);
    const Status opened = openIn(m_folder, name);
    if (!opened)
        discard();
    return opened;
}

Status AtomicTextFile::openIn(int folder, const QString& name)
{
    m_keepOwner = false;
    // The chosen name itself is replaced: a link there gives way to the new file, and the file
    // it named, wherever that lies, is never written.
    m_targetName = QFile::encodeName(name);
    struct stat st { };
    const bool exists = ::fstatat(folder, m_targetName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return faultFromErrno(errno);
    int probe = -1;
    if (!exists || S_ISLNK(st.st_mode)) {
        m_mode = newFileMode();
    } else if (S_ISDIR(st.st_mode)) {
        return Fault::IsFolder;
    } else if (!S_ISREG(st.st_mode)) {
        return Fault::NotRegular;
    } else {
        // Opening without truncating tells whether the system lets us write it (locks, rights)
        // and leaves the file as it is.
        probe = ::openat(folder, m_targetName.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
        if (probe < 0)
            return faultFromErrno(errno);
        m_mode = st.st_mode & 07777;
        m_keepOwner = true;
        m_uid = st.st_uid;
        m_gid = st.st_gid;
    }

    if (AtomicTextFileSeam::injected(AtomicTextFileSeam::Step::Open)) {
        const int err = errno;
        if (probe >= 0)
            ::close(probe);
        return faultFromErrno(err);
    }
    // A short name of its own, so that it fits wherever the chosen name fits.
    int fd = -1;
    int err = 0;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        m_tempName = QByteArrayLiteral(".pkr-")
            + QByteArray::number(QRandomGenerator::global()->generate() & 0xffffff, 36);
        fd = ::openat(folder, m_tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        err = errno;
        if (fd < 0 && err != EEXIST)
            break;
    }
    if (fd < 0) {
        m_tempName.clear();
        // A folder where we may not make a file, around a file we may write: write that file.
        if (probe >= 0 && (err == EACCES || err == EPERM)) {
            m_fd = probe;
            m_inPlace = true;
            return Done{};
        }
        if (probe >= 0)
            ::close(probe);
        return faultFromErrno(err);
    }
    if (probe >= 0)
        ::close(probe);
    m_fd = fd;
    return Done{};
}

Status AtomicTextFile::writeLine(const QString& text)
{
    return writeLineOf(holdsLineBreak(text) ? std::nullopt : toCp932(text));
}

Status AtomicTextFile::writeLineBytes(const QByteArray& bytes)
{
    return writeLineOf(bytes.contains('\n') ? std::nullopt : std::optional(bytes));
}

Status AtomicTextFile::writeLineOf(const std::optional<QByteArray>& bytes)
{
    if (m_fault)
        return *m_fault;
    if (!isOpen())
        return Fault::NotOpen;

    if (!bytes)
        m_fault = Fault::InvalidLine;
    else if (m_inPlace)
        m_text += *bytes + "\r\n"; // the file is touched only once every line is known
    else if (!writeAll(m_fd, *bytes + "\r\n"))
        m_fault = faultFromErrno(errno);
    if (!m_fault)
        return Done{};
    // Half a file is of no use to anyone: it goes at once.
    discard();
    return *m_fault;
}

Status AtomicTextFile::fail(int err)
{
    discard();
    return faultFromErrno(err);
}

// The file reaches the disc and is closed; 0, or the errno value of the step that failed.
int AtomicTextFile::flushAndClose()
{
    using Step = AtomicTextFileSeam::Step;
    if (AtomicTextFileSeam::injected(Step::Sync) || ::fsync(m_fd) != 0)
        return errno;
    const int fd = std::exchange(m_fd, -1);
    if (AtomicTextFileSeam::injected(Step::Close)) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    return ::close(fd) != 0 ? errno : 0;
}

// Every block the new text needs is the file's before its first old byte is overwritten: a full
// disk then leaves the file as it was. Where the file system cannot reserve, only a text that
// fits in the file's own blocks is written.
int AtomicTextFile::reserveRoomInPlace()
{
    using Step = AtomicTextFileSeam::Step;
    if (m_text.isEmpty())
        return 0;
    if (AtomicTextFileSeam::injected(Step::Reserve))
        return errno;
    if (::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, off_t(m_text.size())) == 0)
        return 0;
    const int err = errno;
    if (err != EOPNOTSUPP && err != ENOSYS)
        return err;
    struct stat st { };
    if (::fstat(m_fd, &st) != 0)
        return errno;
    const bool ownBlocks = st.st_size >= m_text.size() && qint64(st.st_blocks) * 512 >= qint64(st.st_size);
    return ownBlocks ? 0 : ENOSPC;
}

Status AtomicTextFile::commitInPlace()
{
    if (const int err = reserveRoomInPlace())
        return fail(err);
    if (::lseek(m_fd, 0, SEEK_SET) < 0 || !writeAll(m_fd, m_text))
        return fail(errno);
    if (::ftruncate(m_fd, off_t(m_text.size())) != 0)
        return fail(errno);
    if (const int err = flushAndClose())
        return fail(err);
    discard();
    return Done{};
}

Status AtomicTextFile::commit()
{
    m_fault.reset();
    if (!isOpen()) {
        discard();
        return Done{};
    }
    if (m_inPlace)
        return commitInPlace();

    using Step = AtomicTextFileSeam::Step;
    if (AtomicTextFileSeam::injected(Step::Chmod) || ::fchmod(m_fd, mode_t(m_mode)) != 0)
        return fail(errno);
    // Only root can give the file another owner; anyone else keeps at least its group, where
    // they belong to it.
    if (m_keepOwner)
        std::ignore = ::fchown(m_fd, ::geteuid() == 0 ? uid_t(m_uid) : uid_t(-1), gid_t(m_gid));
    if (const int err = flushAndClose())
        return fail(err);
    if (AtomicTextFileSeam::injected(Step::Rename)
        || ::renameat(m_folder, m_tempName.constData(), m_folder, m_targetName.constData()) != 0)
        return fail(errno);
    // The name now belongs to the target; nothing is left to remove.
    m_tempName.clear();
    // The new name itself reaches the disc with its folder.
    ::fsync(m_folder);
    discard();
    return Done{};
}

void AtomicTextFileSeam::failAt(Step step, int nth, int err) { injections()[size_t(step)] = {nth, err, 0}; }

void AtomicTextFileSeam::clear() { injections() = {}; }

bool AtomicTextFileSeam::injected(Step step)
{
    InjectedFailure& injection = injections()[size_t(step)];
    if (injection.nth <= 0)
        return false;
    if (++injection.count != injection.nth)
        return false;
    errno = injection.err;
    return true;
}

} // namespace sys
