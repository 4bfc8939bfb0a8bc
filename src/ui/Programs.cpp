/*
 * Starts programs and opens addresses or files with the desktop's handlers, or, while a test has
 * turned the seam on, only records what would have happened. Each call in Programs reads the
 * shared SeamState first: when it is active, the request is appended to a list and the call
 * returns true (start) or openingSucceeds (the two open calls). Otherwise start detaches a
 * process, and the open calls work out a MIME type, ask desktopHandles and only then pass the URL
 * to QDesktopServices. ProgramSeam::start resets and activates that state; stop resets it,
 * clearing what was recorded.
 */
#include "ui/Programs.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace ui {

namespace {
// With these defaults no test is running: calls go to the real desktop, and opening counts as a
// success once the seam is on.
struct SeamState {
    bool active = false;
    bool openingSucceeds = true;
    QList<ProgramCommand> started;
    QStringList opened;
    QList<QUrl> openedFiles;
};

SeamState& seam()
{
    // Built on first use and kept for the whole run, so Programs and ProgramSeam share one state.
    static SeamState state;
    return state;
}
// Where the desktop is freedesktop.org's, a handler is registered when xdg-mime names a desktop
// entry that exists. xdg-open itself "succeeds" without one, and then nothing opens.
bool desktopHandles(const QString& mimeType)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // Waits at most 5 seconds; a timeout, a crash or a non-zero exit all mean no handler, and kill
    // with the second wait ends the query before it is destroyed.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    const QString entry = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    // An empty answer, or a desktop entry found in no applications folder, also means no handler.
    return !entry.isEmpty() && !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry).isEmpty();
#else
    Q_UNUSED(mimeType);
    // Elsewhere the check passes, and the result rests on openUrl alone.
    return true;
#endif
}

} // namespace

QString ProgramCommand::text() const
{
    // For example program "ls" with arguments "-l" and "my dir" gives "ls -l my dir", which can no
    // longer tell the two words of the last argument apart.
    QString line = program;
    for (const QString& argument : arguments)
        line += u' ' + argument;
    return line;
}

namespace Programs {

bool start(const ProgramCommand& command)
{
    if (seam().active) {
        seam().started.append(command);
        return true;
    }
    // Not awaited; false only when the process could not be started.
    return QProcess::startDetached(command.program, command.arguments);
}

bool openAddress(const QString& address)
{
    if (seam().active) {
        seam().opened.append(address);
        return seam().openingSucceeds;
    }
    // Takes web addresses and local paths alike, as the desktop's opener does.
    const QUrl url = QUrl::fromUserInput(address);
    const QString mimeType = url.isLocalFile() ? QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name()
                                               : QStringLiteral("x-scheme-handler/") + url.scheme();
    // openUrl is reached only when a handler was found.
    return desktopHandles(mimeType) && QDesktopServices::openUrl(url);
}

bool openFile(const QString& path)
{
    // Built before the seam check, so the recorded URL is the one the desktop would have been
    // given.
    const QUrl url = QUrl::fromLocalFile(path);
    if (seam().active) {
        seam().openedFiles.append(url);
        return seam().openingSucceeds;
    }
    return desktopHandles(QMimeDatabase().mimeTypeForFile(path).name()) && QDesktopServices::openUrl(url);
}

} // namespace Programs

void ProgramSeam::start()
{
    // Reset before activating, so lists and a setOpeningSucceeds(false) left by an earlier test do
    // not carry over.
    seam() = SeamState{};
    seam().active = true;
}

// Also drops the records, so a test reads them before stopping.
void ProgramSeam::stop() { seam() = SeamState{}; }

bool ProgramSeam::active() { return seam().active; }

void ProgramSeam::setOpeningSucceeds(bool succeeds) { seam().openingSucceeds = succeeds; }

QList<ProgramCommand> ProgramSeam::started() { return seam().started; }

QStringList ProgramSeam::opened() { return seam().opened; }

QList<QUrl> ProgramSeam::openedFiles() { return seam().openedFiles; }

} // namespace ui
