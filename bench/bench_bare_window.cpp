// The baseline of bench_startup: a bare Qt window program, watched the same way. It prints
//     painted <window's object name> <peak resident KiB> <private resident KiB>
// once its window is painted, and quits.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaint painted([](QWidget&) { return true; }, reportPaintedAndQuit);
    QWidget window;
    window.setObjectName(QStringLiteral("bare"));
    window.setWindowTitle(QStringLiteral("bare"));
    window.show();
    return QApplication::exec();
}
