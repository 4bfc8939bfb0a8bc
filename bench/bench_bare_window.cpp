// The baseline of bench_startup: a bare Qt window program, watched the same way. It prints
//     painted <window's object name> <peak resident memory in KiB>
// once its window is painted, and quits.
#include "FirstPaint.h"
#include "PeakMemory.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaint painted([](QWidget&) { return true; },
                       [](QWidget& w) {
                           std::printf("painted %s %ld\n", qPrintable(w.objectName()), peakResidentKib());
                           std::fflush(stdout);
                           QCoreApplication::quit();
                       });
    QWidget window;
    window.setObjectName(QStringLiteral("bare"));
    window.setWindowTitle(QStringLiteral("bare"));
    window.show();
    return QApplication::exec();
}
