// The content of the window that shows the drive as Windows draws it, against the main window's
// icon, in one process: every frame of the icon group INDEX names decoded and the program's
// version strings read; that icon computed at 32 px as the main window's picture takes it; and
// the main window's drawing of it into its shown picture, painted. In turn, Runs times over.
// bench/driver.py runs it.
//     bench_window_content FILE INDEX
// prints <frames> <window's content> <icon at 32 px> <main window's drawing>, each the median in
// microseconds, and fails when a frame or the icon cannot be drawn.
#include "icons/IconFrameImage.h"
#include "icons/IconReader.h"
#include "icons/VersionResource.h"
#include "windows/IconPictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 101;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_window_content PROGRAM-FILE INDEX\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString index = QString::fromLocal8Bit(argv[2]);
    const std::optional<icons::IconGroupRef> which = icons::iconGroupRefOf(index);
    if (!which)
        return 2;
    QLabel picture;
    picture.resize(icons::IconReader::StandardIconSize, icons::IconReader::StandardIconSize);
    picture.show();
    app.processEvents();

    std::vector<double> window, icon, drawing;
    std::size_t frames = 0;
    bool whole = true;
    QElapsedTimer timer;
    for (int run = 0; run < Runs; ++run) {
        timer.start();
        const icons::DecodedGroup group = icons::decodeIconFrames(path, *which);
        const icons::VersionReading version = icons::readVersionStrings(path);
        window.push_back(timer.nsecsElapsed() / 1e3);
        timer.start();
        const QImage image = icons::IconReader::iconImage(path, *which);
        icon.push_back(timer.nsecsElapsed() / 1e3);
        picture.clear();
        app.processEvents();
        timer.start();
        drawChosenIcon(&picture, path, index);
        picture.repaint();
        drawing.push_back(timer.nsecsElapsed() / 1e3);

        frames = group.frames.size();
        whole = whole && !image.isNull() && !picture.pixmap().isNull() && version.state == icons::VersionState::Read
            && frames > 0 && std::all_of(group.frames.begin(), group.frames.end(), [](const icons::DecodedFrame& f) {
                    return !f.image.isNull();
                });
    }
    std::printf("%zu %.1f %.1f %.1f\n", frames, median(window), median(icon), median(drawing));
    return whole ? 0 : 1;
}
