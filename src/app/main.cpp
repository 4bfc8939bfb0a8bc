#include "app/ApplicationSetup.h"
#include "windows/Module1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    Module1::Start();
    return QApplication::exec();
}
