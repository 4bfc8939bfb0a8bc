// The program's icon reader on one file, as the windows use it. bench/driver.py times it as a
// process and reads the time it prints.
//     bench_icons FILE            the file chooser: the number of icons and icon 0; prints
//                                 <icon count> <width>x<height> <microseconds the reading took>
//                                 and fails when icon 0 cannot be read.
//     bench_icons --chooser FILE  the index chooser: the number of icons and the first 16; prints
//                                 <icon count> <icons drawn> <microseconds> <peak resident KiB>
//                                 and fails when one of them cannot be read.
//     bench_icons --window FILE INDEX
//                                 the window that shows the drive as Windows draws it, against the
//                                 main window's icon: every frame of the group INDEX names decoded
//                                 and the version strings read, then that icon at 32 px, in turn,
//                                 Runs times over; prints <frames> <median microseconds of the
//                                 window's content> <median microseconds of the main window's icon>
//                                 and fails when a frame cannot be drawn.
#include "PeakMemory.h"
#include "icons/IconFrameImage.h"
#include "icons/IconReader.h"
#include "icons/VersionResource.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int windowContent(const QString& path, const QString& index)
{
    constexpr int Runs = 101;
    const std::optional<icons::IconGroupRef> which = icons::iconGroupRefOf(index);
    if (!which)
        return 2;
    std::vector<double> window;
    std::vector<double> mainWindow;
    std::size_t frames = 0;
    bool whole = true;
    QElapsedTimer timer;
    for (int run = 0; run < Runs; ++run) {
        timer.start();
        const icons::DecodedGroup group = icons::decodeIconFrames(path, *which);
        const icons::VersionReading version = icons::readVersionStrings(path);
        window.push_back(timer.nsecsElapsed() / 1e3);
        timer.start();
        const QImage icon = icons::IconReader::iconImage(path, *which);
        mainWindow.push_back(timer.nsecsElapsed() / 1e3);

        frames = group.frames.size();
        whole = whole && !icon.isNull() && version.state == icons::VersionState::Read && frames > 0
            && std::all_of(group.frames.begin(), group.frames.end(),
                           [](const icons::DecodedFrame& f) { return !f.image.isNull(); });
    }
    std::printf("%zu %.1f %.1f\n", frames, median(window), median(mainWindow));
    return whole ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2)
        return fileChooser(QString::fromLocal8Bit(argv[1]));
    if (argc == 3 && std::strcmp(argv[1], "--chooser") == 0)
        return indexChooser(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "--window") == 0)
        return windowContent(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::fprintf(stderr, "usage: bench_icons [--chooser] PROGRAM-FILE | --window PROGRAM-FILE INDEX\n");
    return 2;
}
