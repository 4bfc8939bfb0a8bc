// The program's icon reader on one file, as the icon chooser uses it: the number of icons and
// icon 0. bench/driver.py times it as a process against wrestool on the same file. Prints
//     <icon count> <width>x<height> <microseconds the reading took>
// and fails when icon 0 cannot be read.
#include "platform/IconReader.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_icons PROGRAM-FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer timer;
    timer.start();
    const int count = platform::IconReader::iconCount(path);
    const QImage icon = platform::IconReader::iconImage(path, 0);
    const double micros = timer.nsecsElapsed() / 1e3;
    std::printf("%d %dx%d %.1f\n", count, icon.width(), icon.height(), micros);
    return icon.isNull() ? 1 : 0;
}
