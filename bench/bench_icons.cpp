// The program's icon reader on one file, as the windows use it. bench/driver.py times it as a
// process and reads the time it prints.
//     bench_icons FILE            the file chooser: the number of icons and icon 0; prints
//                                 <icon count> <width>x<height> <microseconds the reading took>
//                                 and fails when icon 0 cannot be read.
//     bench_icons --chooser FILE  the index chooser: the number of icons and the first 16; prints
//                                 <icon count> <icons drawn> <microseconds> <peak resident KiB>
//                                 and fails when one of them cannot be read.
#include "PeakMemory.h"
#include "icons/IconReader.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

int fileChooser(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    const int count = icons::IconReader::iconCount(path);
    const QImage icon = icons::IconReader::iconImage(path, 0);
    const double micros = timer.nsecsElapsed() / 1e3;
    std::printf("%d %dx%d %.1f\n", count, icon.width(), icon.height(), micros);
    return icon.isNull() ? 1 : 0;
}

int indexChooser(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    const int count = icons::IconReader::iconCount(path);
    int drawn = 0;
    for (int i = 0; i < std::min(count, 16); ++i)
        drawn += icons::IconReader::iconImage(path, i).isNull() ? 0 : 1;
    const double micros = timer.nsecsElapsed() / 1e3;
    std::printf("%d %d %.1f %ld\n", count, drawn, micros, peakResidentKib());
    return count > 0 && drawn == std::min(count, 16) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2)
        return fileChooser(QString::fromLocal8Bit(argv[1]));
    if (argc == 3 && std::strcmp(argv[1], "--chooser") == 0)
        return indexChooser(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: bench_icons [--chooser] PROGRAM-FILE\n");
    return 2;
}
