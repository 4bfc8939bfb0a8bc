#include "platform/AtomicTextFile.h"

#include "platform/CodePage932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The runtime's "invalid procedure call or argument": what a refused line reports.
Failure invalidArgument() { return {5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。")}; }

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

std::array<InjectedFailure, 6>& injections()
{
    static std::array<InjectedFailure, 6> steps;
    return steps;
}

} // namespace

AtomicTextFile::~AtomicTextFile() { discard(); }

void AtomicTextFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.isEmpty())
        ::unlink(m_tempPath.constData());
    m_tempPath.clear();
}

Failure AtomicTextFile::open(const QString& path)
{
    discard();
    m_failure = {};
    m_keepOwner = false;
    if (path.isEmpty())
        return failureOf(FailureNumber::PathFileAccess);

    // The chosen path itself is replaced: a link there gives way to the new file, and the file
    // it named, wherever that lies, is never written.
    const QFileInfo targetInfo(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    m_targetPath = QFile::encodeName(targetInfo.filePath());

    struct stat st { };
    const bool exists = ::lstat(m_targetPath.constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        return failureFromErrno(errno);
    if (!exists || S_ISLNK(st.st_mode)) {
        m_mode = newFileMode();
    } else if (S_ISDIR(st.st_mode)) {
        return failureFromErrno(EISDIR);
    } else if (!S_ISREG(st.st_mode)) {
        return failureFromErrno(EINVAL);
    } else {
        // Opening without truncating tells whether the system lets us write it (locks, rights)
        // and leaves the file as it is.
        const int probe = ::open(m_targetPath.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
        if (probe < 0)
            return failureFromErrno(errno);
        ::close(probe);
        m_mode = st.st_mode & 07777;
        m_keepOwner = true;
        m_uid = st.st_uid;
        m_gid = st.st_gid;
    }

    // A short name of its own, so that it fits wherever the chosen name fits.
    QByteArray tempPath = QFile::encodeName(targetInfo.absolutePath() + QStringLiteral("/.pkr-XXXXXX"));
    if (AtomicTextFileSeam::injected(AtomicTextFileSeam::Step::Open))
        return failureFromErrno(errno);
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0)
        return failureFromErrno(errno);
    m_fd = fd;
    m_tempPath = tempPath;
    return {};
}

Failure AtomicTextFile::writeLine(const QString& text)
{
    if (m_failure.isFailure())
        return m_failure;
    if (!isOpen())
        return failureOf(FailureNumber::FileNotOpen);

    const std::optional<QByteArray> bytes = holdsLineBreak(text) ? std::nullopt : toCp932(text);
    if (!bytes)
        m_failure = invalidArgument();
    else if (!writeAll(m_fd, *bytes + "\r\n"))
        m_failure = failureFromErrno(errno);
    // Half a file is of no use to anyone: it goes at once.
    if (m_failure.isFailure())
        discard();
    return m_failure;
}

Failure AtomicTextFile::commit()
{
    m_failure = {};
    if (!isOpen())
        return {};

    using Step = AtomicTextFileSeam::Step;
    auto fail = [this](int err) {
        discard();
        return failureFromErrno(err);
    };
    if (AtomicTextFileSeam::injected(Step::Chmod) || ::fchmod(m_fd, mode_t(m_mode)) != 0)
        return fail(errno);
    // Only root can give the file another owner; anyone else's replacement is theirs.
    if (m_keepOwner && ::geteuid() == 0)
        (void)::fchown(m_fd, uid_t(m_uid), gid_t(m_gid));
    if (AtomicTextFileSeam::injected(Step::Sync) || ::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (AtomicTextFileSeam::injected(Step::Close)) {
        const int err = errno;
        ::close(fd);
        return fail(err);
    }
    if (::close(fd) != 0)
        return fail(errno);
    if (AtomicTextFileSeam::injected(Step::Rename) || ::rename(m_tempPath.constData(), m_targetPath.constData()) != 0)
        return fail(errno);
    // The name now belongs to the target; nothing is left to discard.
    m_tempPath.clear();

    // The new name itself reaches the disc with its folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(m_targetPath)).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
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

} // namespace platform
