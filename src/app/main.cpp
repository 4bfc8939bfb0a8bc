#include "app/ApplicationSetup.h"
#include "app/ProgramFlow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    ProgramFlow::start();
    return QApplication::exec();
}
