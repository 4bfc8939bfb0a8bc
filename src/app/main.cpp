#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/DiscCommands.h"
#include "app/ProgramFlow.h"
#include "system/Application.h"
#include "system/TerminationSignals.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Read before anything asks for a window system, so that --help, --version and --check work
    // in a terminal without a display.
    CommandLine command = parseCommandLine(commandLineArguments(argc, argv));
    if (command.checkAsked)
        runDiscCheck(command, stdout);
    if (command.imageAsked || command.burnAsked || command.drivesAsked) {
        const QCoreApplication core(argc, argv); // xorriso runs as a child process
        // A signal, Ctrl+C or a closed pipe cancels the image or the burn: xorriso is stopped.
        sys::catchTerminationSignals();
        if (command.imageAsked)
            runDiscImage(command);
        else if (command.burnAsked)
            runDiscBurn(command);
        else
            runDriveList(command);
    }
    if (command.exitCode) {
        // Enough of Qt to know the program's own folder, where its help is looked for.
        const QCoreApplication core(argc, argv);
        QString output = command.output;
        if (command.helpAsked)
            output += helpDocumentLine(ui::HelpHost::current(), sys::Application::folder());
        std::fputs(output.toLocal8Bit().constData(), stdout);
        std::fputs(command.error.toLocal8Bit().constData(), stderr);
        return *command.exitCode;
    }
    QApplication app(argc, argv);
    // Ended by a signal: every job is cancelled by it, and the program waits for them to clean
    // up before it ends; a burn's window first says what the disc holds.
    sys::onTerminationSignals([] { QCoreApplication::quit(); });
    setUpApplication();
    ProgramFlow::start(command.folder);
    const int exitCode = QApplication::exec();
    ProgramFlow::waitForJobs();
    return exitCode;
}
