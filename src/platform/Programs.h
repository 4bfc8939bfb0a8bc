#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// A program to start and what it is given. The arguments are handed over as they are, never
// through a shell, so blanks inside one of them do not split it.
struct CommandLine {
    QString program;
    QStringList arguments;

    // The line as a user would type it: the program, then each argument after one blank,
    // nothing quoted.
    QString text() const;
};

namespace Programs {

// Starts the program in its own process and does not wait for it. False when it could not be
// started at all (not found, not executable).
bool start(const CommandLine& command);

// Opens a file or an address with the program the desktop associates with it. What that
// program then does is its own affair.
bool openAddress(const QString& address);

} // namespace Programs

// Lets tests see what would have been started or opened. While active, nothing is started or
// opened for real and both calls report success.
class ProgramSeam {
public:
    static void start();
    static void stop();
    static bool active();
    static QList<CommandLine> started();
    static QStringList opened();
};

} // namespace platform
