#include "system/Xorriso.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <atomic>
#include <csignal>
#include <sys/prctl.h>

namespace sys::Xorriso {

namespace {

// Names reach xorriso and come back in UTF-8, whatever the locale.
const QStringList CharacterSet = {QStringLiteral("-local_charset"), QStringLiteral("UTF-8")};

std::atomic<bool> stopping{false};

// The path of an "lsdl" line, quoted as a shell quotes it: '...' with '"'"' for a quote.
QString unquoted(QStringView quoted)
{
    QString path;
    QChar quote;
    for (const QChar c : quoted) {
        if (quote.isNull() && (c == u'\'' || c == u'"'))
            quote = c;
        else if (c == quote)
            quote = QChar();
        else
            path += c;
    }
    return path;
}

} // namespace

void stopAll() { stopping = true; }

QString programPath() { return QStandardPaths::findExecutable(QStringLiteral("xorriso")); }

QString howToInstall()
{
    return QStringLiteral("xorriso が見つかりません。ディスクイメージの作成には xorriso が要ります。\n"
                          "「sudo apt install xorriso」でインストールして下さい。");
}

std::optional<double> writtenPercent(const QString& line)
{
    static const QRegularExpression writing(QStringLiteral(R"(UPDATE\s*:\s*Writing:\s+\d+s\s+([0-9.]+)%)"));
    const QRegularExpressionMatch match = writing.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

Outcome run(const QStringList& arguments, const std::function<void(double percent)>& progress,
            const std::function<bool()>& cancelled)
{
    Outcome outcome;
    const QString program = programPath();
    if (program.isEmpty()) {
        outcome.message = howToInstall();
        return outcome;
    }
    QProcess xorriso;
    xorriso.setProcessChannelMode(QProcess::MergedChannels);
    // Killed with the thread that started it, should the program be killed outright.
    xorriso.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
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
            if (const std::optional<double> percent = writtenPercent(line); percent && progress)
                progress(*percent);
            else if (!line.isEmpty())
                lines << line;
        }
    };
    while (!xorriso.waitForFinished(100)) {
        takeLines();
        if (stopping || (cancelled && cancelled())) {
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
    outcome.succeeded = xorriso.exitStatus() == QProcess::NormalExit && xorriso.exitCode() == 0;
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

QList<ImageEntry> entriesOfListing(const QString& listing)
{
    // Type and permissions, links, owner, group, size, month, day, time or year, then the path.
    static const QRegularExpression line(
        QStringLiteral(R"(^([-dlbcps])\S*\s+\d+\s+\S+\s+\S+\s+(\d+)\s+\S+\s+\d+\s+\S+\s+('.*)$)"));
    QList<ImageEntry> entries;
    for (const QString& text : listing.split(u'\n')) {
        const QRegularExpressionMatch match = line.match(text.trimmed());
        if (match.hasMatch())
            entries.append({unquoted(match.captured(3)), match.captured(1) == u"d", match.captured(2).toLongLong()});
    }
    return entries;
}

std::optional<QList<ImageEntry>> jolietEntries(const QString& image, const QStringList& paths, QString& message)
{
    const QString program = programPath();
    if (program.isEmpty()) {
        message = howToInstall();
        return std::nullopt;
    }
    QProcess xorriso;
    // norock: the Joliet tree rather than the Rock Ridge names a Linux system would read. The
    // paths alone are listed, not the whole tree; with patterns off, "*" or "[" in a name is
    // only a character.
    xorriso.start(program, CharacterSet
                               + QStringList{QStringLiteral("-report_about"), QStringLiteral("FAILURE"),
                                             QStringLiteral("-read_fs"), QStringLiteral("norock"),
                                             QStringLiteral("-indev"), image, QStringLiteral("-iso_rr_pattern"),
                                             QStringLiteral("off"), QStringLiteral("-lsdl")}
                               + paths + QStringList{QStringLiteral("--")});
    if (!xorriso.waitForStarted() || !xorriso.waitForFinished(-1) || xorriso.exitStatus() != QProcess::NormalExit
        || xorriso.exitCode() != 0) {
        message = QString::fromUtf8(xorriso.readAllStandardError()).trimmed();
        if (message.isEmpty())
            message = xorriso.errorString();
        return std::nullopt;
    }
    return entriesOfListing(QString::fromUtf8(xorriso.readAllStandardOutput()));
}

} // namespace sys::Xorriso
