/*
 * Starts programs and opens files or addresses through Qt or, while the test seam is active, only
 * records each request in one shared state. Under the seam starts report success and opens report
 * openingSucceeds. ProgramSeam::start must come before the calls under test, and stop clears the
 * record.
 */
#include "platform/Programs.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {
struct SeamState {
    bool active = false;
    bool openingSucceeds = true;
    QList<CommandLine> started;
    QStringList opened;
    QList<QUrl> openedFiles;
};

SeamState& seam()
{
    // A function-local static, so the state exists on first use whatever the order of
    // initialization.
    static SeamState state;
    return state;
}
} // namespace

QString CommandLine::text() const
{
    QString line = program;
    for (const QString& argument : arguments)
        line += u' ' + argument;
    return line;
}

namespace Programs {

bool start(const CommandLine& command)
{
    if (seam().active) {
        seam().started.append(command);
        return true;
    }
    return QProcess::startDetached(command.program, command.arguments);
}

bool openAddress(const QString& address)
{
    if (seam().active) {
        seam().opened.append(address);
        return seam().openingSucceeds;
    }
    // Takes web addresses and local paths alike, as the desktop's opener does.
    return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

bool openFile(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (seam().active) {
        seam().openedFiles.append(url);
        return seam().openingSucceeds;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace Programs

void ProgramSeam::start()
{
    // Starting resets everything, so an earlier test's records do not leak in and openingSucceeds
    // is true again.
    seam() = SeamState{};
    seam().active = true;
}

void ProgramSeam::stop() { seam() = SeamState{}; }

bool ProgramSeam::active() { return seam().active; }

void ProgramSeam::setOpeningSucceeds(bool succeeds) { seam().openingSucceeds = succeeds; }

QList<CommandLine> ProgramSeam::started() { return seam().started; }

QStringList ProgramSeam::opened() { return seam().opened; }

QList<QUrl> ProgramSeam::openedFiles() { return seam().openedFiles; }

} // namespace platform
