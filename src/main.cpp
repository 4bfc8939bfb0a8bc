/*
 * Creates the Qt application, runs its setup and Module1::Start, then its event loop.
 */
#include "shell/ApplicationSetup.h"
#include "shell/Module1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    Module1::Start();
    return QApplication::exec();
}
