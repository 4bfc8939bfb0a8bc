#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/DiscCommands.h"
#include "app/ProgramFlow.h"
#include "system/Application.h"
#include "system/TerminationSignals.h"
#include "system/Xorriso.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Read before anything asks for a window system, so that --help, --version and --check work
    // in a terminal without a display.
    CommandLine command = parseCommandLine(commandLineArguments(argc, argv));
    if (command.checkAsked)
        runDiscCheck(command, stdout);
    if (!command.imagePath.isEmpty()) {
        const QCoreApplication core(argc, argv); // xorriso runs as a child process
        runDiscImage(command);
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
    // Ended by a signal while an image is made: xorriso stops and the partial image goes.
    sys::onTerminationSignals([] {
        sys::Xorriso::stopAll();
        QCoreApplication::quit();
    });
    setUpApplication();
    ProgramFlow::start(command.folder);
    return QApplication::exec();
}
