#include "system/Xorriso.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>

namespace sys::Xorriso {

namespace {

// Names reach xorriso and come back in UTF-8, whatever the locale.
const QStringList CharacterSet = {QStringLiteral("-local_charset"), QStringLiteral("UTF-8")};

} // namespace

QString descriptorPath(int descriptor) { return QStringLiteral("/dev/fd/%1").arg(descriptor); }

QString programPath() { return QStandardPaths::findExecutable(QStringLiteral("xorriso")); }

QString howToInstall()
{
    return QStringLiteral("xorriso が見つかりません。ディスクイメージの作成には xorriso が要ります。\n"
                          "「sudo apt install xorriso」でインストールして下さい。");
}

std::optional<WriteProgress> writeProgressOf(const QString& line)
{
    static const QRegularExpression writing(
        QStringLiteral(R"(UPDATE\s*:\s*Writing:\s+\d+s\s+([0-9.]+)%(?:.*\s([0-9.]+x[A-Z]?)\s*$)?)"));
    const QRegularExpressionMatch match = writing.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return WriteProgress{match.captured(1).toDouble(), match.captured(2)};
}

Outcome run(const QStringList& arguments, const std::function<void(const WriteProgress&)>& progress,
            const CancelToken& cancel, const QList<int>& passedDescriptors)
{
    Outcome outcome;
    const QString program = programPath();
    if (program.isEmpty()) {
        outcome.message = howToInstall();
        return outcome;
    }
    QProcess xorriso;
    xorriso.setProcessChannelMode(QProcess::MergedChannels);
    xorriso.setChildProcessModifier([passedDescriptors] {
        // Killed with the thread that started it, should the program be killed outright.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Only this child's table changes: the descriptors stay closed-on-exec for every other.
        for (const int descriptor : passedDescriptors)
            ::fcntl(descriptor, F_SETFD, 0);
        // A signal the program catches reaches xorriso too when it shares the terminal; it is
        // stopped by us instead, after its lines are read.
        ::signal(SIGINT, SIG_IGN);
        ::signal(SIGQUIT, SIG_IGN);
        ::signal(SIGHUP, SIG_IGN);
        ::signal(SIGPIPE, SIG_IGN);
    });
    xorriso.start(program, CharacterSet + arguments);
    if (!xorriso.waitForStarted()) {
        outcome.message = xorriso.errorString();
        return outcome;
    }
    QStringList lines;
    QByteArray pending;
    const auto takeLines = [&] {
        pending += xorriso.readAll();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (const std::optional<WriteProgress> written = writeProgressOf(line); written && progress)
                progress(*written);
            else if (!line.isEmpty())
                lines << line;
        }
    };
    while (!xorriso.waitForFinished(100)) {
        takeLines();
        if (cancel.isCancelled()) {
            xorriso.kill();
            xorriso.waitForFinished(-1);
            outcome.cancelled = true;
            return outcome;
        }
        if (xorriso.state() == QProcess::NotRunning)
            break;
    }
    pending += '\n';
    takeLines();
    // Ctrl+C reaches xorriso along with us, and it may end first.
    if (cancel.isCancelled()) {
        outcome.cancelled = true;
        return outcome;
    }
    outcome.lines = lines;
    outcome.exitCode = xorriso.exitStatus() == QProcess::NormalExit ? xorriso.exitCode() : -1;
    outcome.succeeded = outcome.exitCode == 0;
    if (!outcome.succeeded) {
        // The lines that say what went wrong; the rest is xorriso's report of its own doings.
        QStringList said;
        for (const QString& line : lines) {
            // Its check before writing, and a write that found the file system full.
            if (line.contains(QLatin1String("exceeds free space")) || line.contains(QLatin1String("No space left")))
                outcome.outOfSpace = true;
            if (line.contains(QLatin1String("FAILURE")) || line.contains(QLatin1String("SORRY"))
                || line.contains(QLatin1String("WARNING")) || line.contains(QLatin1String("FATAL")))
                said << line;
        }
        outcome.message = (said.isEmpty() ? lines.mid(std::max<qsizetype>(0, lines.size() - 5)) : said).join(u'\n');
    }
    return outcome;
}

} // namespace sys::Xorriso
