// How the chooser's lists cope with a crowded folder. Each list is timed against a baseline
// measured in the same run on the same folder: reading and sorting the names alone. The
// ratios say what the lists add on top of the file system, whatever the machine.
//     bench_lists FILES-FOLDER FOLDERS-FOLDER
// The folders come filled (bench/driver.py makes them once per run, outside the timing): one of
// files named File<n>.EXE, one of folders. The first fill is what a user waits for, so it is
// printed beside the best of the rounds; each list's first fill comes before its baseline's.
#include "platform/FileList.h"
#include "platform/FolderList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr int Rounds = 5;

struct Timing {
    double first;
    double best;
};

Timing millisecondsOf(const std::function<void()>& work)
{
    Timing timing{0, 1e300};
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (i == 0)
            timing.first = ms;
        timing.best = std::min(timing.best, ms);
    }
    return timing;
}

Timing baseline(const QString& folder, QDir::Filters filters)
{
    return millisecondsOf([&] {
        QStringList names = QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Unsorted);
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    });
}

// The line format of bench/driver.py: figure, ours, baseline, ratio.
void report(const char* figure, const char* ours, double oursMs, double baseMs)
{
    std::printf("%s: %s %.1f ms against names read and sorted %.1f ms, ratio %.2f\n", figure, ours, oursMs, baseMs,
                oursMs / baseMs);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_lists FILES-FOLDER FOLDERS-FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString files = QString::fromLocal8Bit(argv[1]);
    const QString folders = QString::fromLocal8Bit(argv[2]);
    const auto fileCount = QDir(files).entryList(QDir::Files, QDir::Unsorted).size();
    const auto folderCount = QDir(folders).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted).size();

    QWidget window;
    platform::FileList fileList(&window);
    fileList.setPattern(QStringLiteral("*.EXE;*.COM;*.BAT;*.TXT;*.HLP;*.DOC;*.WRI;*.RTF"));
    const Timing fileTime = millisecondsOf([&] { fileList.setFolder(files); });
    const Timing fileBase = baseline(files, QDir::Files);
    if (fileList.count() != fileCount) {
        std::fprintf(stderr, "bench_lists: the file list shows %d of %lld files\n", fileList.count(),
                     static_cast<long long>(fileCount));
        return 1;
    }

    platform::FolderList folderList(&window);
    const Timing folderTime = millisecondsOf([&] {
        folderList.setPath(QDir::rootPath());
        folderList.setPath(folders);
    });
    const Timing folderBase = baseline(folders, QDir::Dirs);

    const QByteArray fileFigure = QStringLiteral("file list filled, %1 files").arg(fileCount).toUtf8();
    const QByteArray folderFigure = QStringLiteral("folder list filled, %1 folders").arg(folderCount).toUtf8();
    report((fileFigure + ", first fill").constData(), "FileList", fileTime.first, fileBase.first);
    report((fileFigure + ", best of 5").constData(), "FileList", fileTime.best, fileBase.best);
    report((folderFigure + ", first fill").constData(), "FolderList", folderTime.first, folderBase.first);
    report((folderFigure + ", best of 5").constData(), "FolderList", folderTime.best, folderBase.best);
    return 0;
}
