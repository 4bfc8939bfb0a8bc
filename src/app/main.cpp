#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/ProgramFlow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    const CommandLine command = parseCommandLine(QCoreApplication::arguments());
    std::fputs(command.output.toLocal8Bit().constData(), stdout);
    std::fputs(command.error.toLocal8Bit().constData(), stderr);
    if (command.exitCode)
        return *command.exitCode;
    ProgramFlow::start(command.folder);
    return QApplication::exec();
}
