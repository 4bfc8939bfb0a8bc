/*
 * Runs a burn as a job: work calls burn, which refuses before xorriso writes anything when xorriso
 * is missing, the root is gone or its check was declined, another burn holds the drive, the medium
 * cannot be asked or written, an erasable disc holds data without consent or is not the disc
 * consented to, or a checked tree exceeds the free space. burn then runs xorriso with progress
 * reports and reads its output lines for a space shortage, completion, warnings and sectors
 * written. Unless it was a test write, verify then fills the same outcome from the disc, and the
 * disc is ejected.
 */
#include "model/BurnJob.h"

#include "model/AutorunReader.h"
#include "model/CheckJob.h"
#include "system/DeviceLock.h"
#include "system/JolietImage.h"
#include "system/NumberText.h"
#include "system/OpenFolder.h"
#include "system/Xorriso.h"

#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Host path bytes become text for messages through Qt's local file name decoding.
QString shown(const QByteArray& path) { return QFile::decodeName(path); }

// Only status and message are set; every other field keeps its default, so mayBeUnusable and
// formerDataMayBeLost stay false.
BurnOutcome ended(BurnOutcome::Status status, const QString& message = {})
{
    BurnOutcome outcome;
    outcome.status = status;
    outcome.message = message;
    return outcome;
}

QString bytesText(qint64 bytes) { return QStringLiteral("%1 バイト").arg(sys::withDigitGroups(bytes)); }

// The lines of a write that xorriso warned with, for the result.
QStringList warningsIn(const QStringList& lines)
{
    // Keeps lines of WARNING or SORRY severity; a leading "I:1: " (five characters) is cut off, so
    // "I:1: x : WARNING : y" is kept as "x : WARNING : y".
    QStringList warnings;
    for (const QString& line : lines) {
        if (line.contains(QLatin1String(": WARNING :")) || line.contains(QLatin1String(": SORRY :")))
            warnings << (line.startsWith(QLatin1String("I:1: ")) ? line.mid(5) : line);
    }
    return warnings;
}

bool writeCompleted(const QStringList& lines)
{
    // Any line with this phrase counts; burn relies on it only when xorriso exits with 32, the
    // value burnArguments gives for warnings.
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const QString& line) { return line.contains(QLatin1String("completed successfully")); });
}

// "Written to medium : 224 sectors at LBA 32"
qint64 sectorsWritten(const QStringList& lines)
{
    for (const QString& line : lines) {
        // The label is 19 characters long, so the count is the first word after it: for "Written
        // to medium : 224 sectors at LBA 32" that is 224. The first such line wins; with none, or
        // a word that is not a number, the result is 0.
        const qsizetype at = line.indexOf(QLatin1String("Written to medium :"));
        if (at >= 0)
            return line.mid(at + 19).trimmed().section(u' ', 0, 0).toLongLong();
    }
    return 0;
}

} // namespace

QString deviceFile(const QString& device)
{
    // A pseudo-drive "stdio:" (six characters) names a file: "stdio:/tmp/a.iso" gives
    // "/tmp/a.iso". Any other device is returned as it is.
    return device.startsWith(QLatin1String("stdio:")) ? device.mid(6) : device;
}

BurnJob::BurnJob(BurnRequest request, AskMedium askMedium)
    : m_request(std::move(request))
    , m_askMedium(std::move(askMedium))
{
}

void BurnJob::work()
{
    m_outcome = burn();
    // A failure that a cancel brought about is the cancel; what the disc may have suffered stays.
    if (m_outcome.status == BurnOutcome::Status::Failed && isCancelled()) {
        m_outcome.status = BurnOutcome::Status::Cancelled;
        m_outcome.message.clear();
    }
}

BurnOutcome BurnJob::burn()
{
    using Phase = JobProgress::Phase;
    using Status = BurnOutcome::Status;
    // Every early return below goes through failed or cancelled, so none of them sets
    // mayBeUnusable.
    const auto failed = [](const QString& message) { return ended(Status::Failed, message); };
    const BurnOutcome cancelled = ended(Status::Cancelled);
    const QString device = m_request.device;

    // Checked before the root is opened or the drive locked, so nothing is held when xorriso is
    // missing.
    if (sys::Xorriso::programPath().isEmpty())
        return failed(sys::Xorriso::howToInstall());
    sys::OpenFolder rootFolder;
    // rootFolder stays open to the end of burn; the Autorun.inf read, xorriso's tree and the
    // after-write path test all go through it.
    switch (openRootAndCheck(*this, questions(), m_request.root, m_request.checkFirst, rootFolder, m_check)) {
    case RootReady::Missing:
        return failed(QStringLiteral("ルートフォルダ「%1」が見つかりません。").arg(shown(m_request.root)));
    case RootReady::Cancelled:
        return cancelled;
    case RootReady::Ready:
        break;
    }

    // One burn a drive: a second one would fight the first for it.
    sys::DeviceLock lock;
    // The lock is taken on the file a pseudo-drive writes, not its "stdio:" name. Only Busy
    // refuses; any other result goes on.
    if (lock.take(deviceFile(device), device.startsWith(QLatin1String("stdio:"))) == sys::DeviceLock::Result::Busy)
        return failed(QStringLiteral("ドライブ「%1」は別の書き込みに使われています。").arg(device));

    QString failure;
    const DiscMedium medium = m_askMedium(device, failure, cancelToken());
    // A cancel during the ask is reported as the cancel even when failure was also filled.
    if (isCancelled())
        return cancelled;
    if (!failure.isEmpty())
        return failed(failure);
    // Every refusal below starts as Failed with the medium's summary, so the message can tell what
    // the drive held.
    BurnOutcome refusal = failed(QString());
    refusal.medium = medium.summary();
    if (const QString why = medium.whyNotWritable(); !why.isEmpty()) {
        refusal.message = QStringLiteral("「%1」: %2書き込みませんでした。").arg(device, why);
        return refusal;
    }
    if (m_request.options.testWrite && !medium.whyNoTestWrite().isEmpty()) {
        refusal.message = medium.whyNoTestWrite();
        return refusal;
    }
    // Data on an erasable disc needs consent; a test write needs none, since nothing is written.
    if (medium.holdsData() && medium.erasable && !m_request.options.eraseAllowed && !m_request.options.testWrite) {
        refusal.message = QStringLiteral(
                              "「%1」のディスク（%2）にはデータ%3が書き込まれています。消してよいと確かめられて"
                              "いないため、書き込みませんでした。")
                              .arg(device, medium.kind(),
                                   medium.volumeId.isEmpty()
                                       ? QString()
                                       : QStringLiteral("（ボリューム「%1」）").arg(medium.volumeId));
        return refusal;
    }
    const std::optional<DiscMedium>& agreedFor = m_request.options.eraseAgreedFor;
    // With no agreed disc, the consent covers whatever the drive holds; with one, a different disc
    // is refused.
    if (medium.holdsData() && medium.erasable && agreedFor && !medium.sameDiscAs(*agreedFor)) {
        refusal.message = QStringLiteral("「%1」のディスクが、消してよいと確かめたときのものと違います。"
                                         "書き込みませんでした。")
                              .arg(device);
        return refusal;
    }
    // m_check is filled only when the check ran in this job. Erasable media are left to the
    // shortage xorriso reports, read further on.
    if (m_request.checkFirst && !medium.erasable && m_check.totalBytes > medium.freeBytes) {
        refusal.message = QStringLiteral("ディスクの空き（%1）より、書き込むファイルの合計（%2）が大きいため、"
                                         "書き込みませんでした。")
                              .arg(bytesText(medium.freeBytes), bytesText(m_check.totalBytes));
        return refusal;
    }

    // Taken before the write so verify can tell whether the root's Autorun.inf changed while the
    // disc was burnt.
    const QByteArray autorunAtStart = autorunBytesIn(rootFolder.descriptor());
    Q_EMIT progressed({Phase::Burn, 0, 0, {}, {}, -1});
    QElapsedTimer clock;
    clock.start();
    // A pseudo-drive is a file, so it never counts as write-once.
    const bool writeOnce = !medium.erasable && !medium.pseudoDrive;
    bool writing = false;
    const sys::Xorriso::Outcome burnt = sys::Xorriso::run(
        burnArguments(rootFolder.descriptor(), device, m_request.options),
        [&](const sys::Xorriso::WriteProgress& written) {
            // Set on the first progress report, so mayBeUnusable holds only once xorriso had begun
            // writing.
            writing = true;
            // The time left, once there is enough to tell it by.
            const qint64 elapsed = clock.elapsed() / 1000;
            // The time left scales elapsed time by the percent still to go: 30 s at 20% gives 30 *
            // 80 / 20 = 120 s. Below 1% or 2 s it is -1, meaning unknown.
            const int left = written.percent >= 1 && elapsed >= 2
                ? int(elapsed * (100 - written.percent) / written.percent)
                : -1;
            Q_EMIT progressed({Phase::Burn, 0, written.percent, {}, written.speed, left});
        },
        cancelToken(), {rootFolder.descriptor()});
    BurnOutcome outcome;
    outcome.medium = medium.summary();
    outcome.mayBeUnusable = writeOnce && writing && !m_request.options.testWrite;
    outcome.formerDataMayBeLost = medium.holdsData() && medium.erasable && !m_request.options.testWrite;
    // A cancel keeps mayBeUnusable and formerDataMayBeLost as they were set above.
    if (burnt.cancelled) {
        outcome.status = Status::Cancelled;
        return outcome;
    }
    // outcome's default status is Failed, so the returns from here until the status is set report
    // failure.
    if (!rootFolder.stillAtItsPath()) {
        outcome.message = QStringLiteral("書き込み中にルートフォルダ「%1」が見つからなくなりました。")
                              .arg(shown(m_request.root));
        return outcome;
    }
    if (const std::optional<SpaceShortage> shortage = spaceShortageIn(burnt.lines)) {
        outcome.mayBeUnusable = false;
        outcome.formerDataMayBeLost = false; // refused before the medium was touched
        outcome.message = QStringLiteral(
                              "ディスクの空き（%1）より、書き込むもの（%2）が大きいため、書き込みませんでした。")
                              .arg(bytesText(shortage->freeBytes), bytesText(shortage->treeBytes));
        return outcome;
    }
    // Exit code 32 comes from "-return_with WARNING 32": a run that warned but reported its write
    // completed is taken as a success.
    if (!burnt.succeeded && !(burnt.exitCode == 32 && writeCompleted(burnt.lines))) {
        outcome.message = QStringLiteral("「%1」に書き込めませんでした。\n%2").arg(device, burnt.message);
        return outcome;
    }
    outcome.formerDataMayBeLost = false; // written through
    outcome.warnings = warningsIn(burnt.lines);
    // Sectors are 2048 bytes: 224 sectors make 458752 bytes.
    outcome.bytesWritten = sectorsWritten(burnt.lines) * 2048;
    if (m_request.options.testWrite) {
        outcome.status = Status::Simulated;
        return outcome;
    }
    if (m_request.options.verify) {
        Q_EMIT progressed({Phase::Verify, 0, 100, {}, {}, -1});
        // A cancel before or during verify ends the same way below: NotVerified with no targets
        // counted.
        if (!isCancelled())
            verify(medium, autorunAtStart, outcome);
        if (isCancelled()) {
            // The disc holds the whole session: only its reading back was stopped.
            outcome.status = Status::NotVerified;
            outcome.targetsVerified = 0;
            outcome.unverified = QStringList{QStringLiteral("書き込み後の検証を中止しました。")};
            return outcome;
        }
    } else {
        outcome.status = Status::Burnt;
    }
    // The eject's result is ignored and it runs with a fresh token, so a cancel does not stop it.
    if (m_request.options.eject && !medium.pseudoDrive) {
        Q_EMIT progressed({Phase::Eject, 0, 100, {}, {}, -1});
        (void)sys::Xorriso::run(ejectArguments(device), {}, sys::CancelToken());
    }
    return outcome;
}

void BurnJob::verify(const DiscMedium& medium, const QByteArray& autorunAtStart, BurnOutcome& outcome)
{
    const QString device = m_request.device;
    // The match needs both xorriso's success and a "session data match" line; either missing adds
    // an unverified line.
    const sys::Xorriso::Outcome checked = sys::Xorriso::run(md5CheckArguments(device), {}, cancelToken());
    const bool md5Matched = checked.succeeded
        && std::any_of(checked.lines.cbegin(), checked.lines.cend(),
                       [](const QString& line) { return line.contains(QLatin1String("session data match")); });
    if (!md5Matched)
        outcome.unverified << QStringLiteral("ディスクのデータが、書き込んだときの MD5 と合いません。");

    // What Windows reads: the last session's Joliet tree, from the disc itself.
    // An overwritable medium shows its newest session at the start; a write-once one, where
    // this session began.
    qint64 sessionStart = 0;
    // Only a real write-once disc asks the drive again, after the write, where its last session
    // began; others are read from 0.
    if (!medium.erasable && !medium.pseudoDrive) {
        QString failure;
        sessionStart = m_askMedium(device, failure, cancelToken()).lastSessionStart;
    }
    // Opened read-only and non-blocking. If the open fails, tree stays empty and why stays empty,
    // so the message below carries no reason.
    const int fd = ::open(QFile::encodeName(deviceFile(device)).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QString why;
    const std::optional<sys::JolietImage> tree = fd < 0 ? std::nullopt : sys::JolietImage::open(fd, why, sessionStart);
    if (!tree) {
        outcome.unverified << QStringLiteral("ディスクの Joliet の中身を読めませんでした。%1").arg(why);
    } else {
        const ImageVerification verification = verifyImage(*tree, ReadBackFrom::Disc);
        outcome.targetsVerified = verification.targetsVerified;
        outcome.unverified << verification.unverified;
        // The Autorun.inf comparison is made only when the tree holds the file.
        if (verification.autorunFound && verification.autorunBytes != autorunAtStart)
            outcome.unverified << QStringLiteral(
                "ディスクの Autorun.inf が、書き込み始めたときのルートフォルダのものと違います。");
    }
    if (fd >= 0)
        ::close(fd);
    // Verified only when nothing at all was added to unverified, whether by the MD5 check, the
    // Joliet read or the Autorun.inf comparison.
    outcome.status = outcome.unverified.isEmpty() ? BurnOutcome::Status::Verified : BurnOutcome::Status::NotVerified;
}
