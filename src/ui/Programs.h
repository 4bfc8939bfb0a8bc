#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ui {

// A program to start and what it is given. The arguments are handed over as they are, never
// through a shell, so blanks inside one of them do not split it.
struct ProgramCommand {
    QString program;
    QStringList arguments;

    // The line as a user would type it: the program, then each argument after one blank,
    // nothing quoted.
    QString text() const;
};

namespace Programs {

// Starts the program in its own process and does not wait for it. False when it could not be
// started at all (not found, not executable).
bool start(const ProgramCommand& command);

// Opens a file or an address with the program the desktop associates with it. False when the
// desktop has none for its type, or it could not be started; what it then does is its own
// affair.
bool openAddress(const QString& address);

// Opens a local file (given by its full path) in the desktop's viewer for its type. False when
// the desktop has no viewer for it, or it could not be started.
bool openFile(const QString& path);

} // namespace Programs

// Lets tests see what would have been started or opened. While active, nothing is started or
// opened for real and every call reports success, unless a test says opening fails (a desktop
// without a viewer).
class ProgramSeam {
public:
    static void start();
    static void stop();
    static bool active();
    static void setOpeningSucceeds(bool succeeds);
    static QList<ProgramCommand> started();
    static QStringList opened();      // addresses, as given to openAddress
    static QList<QUrl> openedFiles(); // the file URLs openFile asked the desktop to open
};

} // namespace ui
