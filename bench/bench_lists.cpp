// How the chooser's lists cope with a crowded folder. Each list is timed against a baseline
// measured in the same run on the same folder: reading and sorting the names alone. The
// ratios say what the lists add on top of the file system, whatever the machine.
#include "platform/FileList.h"
#include "platform/FolderList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Entries = 50000;

double millisecondsOf(const std::function<void()>& work, int rounds = 5)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

double baseline(const QString& folder, QDir::Filters filters)
{
    return millisecondsOf([&] {
        QStringList names = QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Unsorted);
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir files, folders;
    for (int i = 0; i < Entries; ++i) {
        QFile(files.filePath(QStringLiteral("File%1.EXE").arg(i))).open(QIODevice::WriteOnly);
        QDir(folders.path()).mkdir(QStringLiteral("folder%1").arg(i));
    }

    QWidget window;
    platform::FileList fileList(&window);
    fileList.setPattern(QStringLiteral("*.EXE;*.COM;*.BAT;*.TXT;*.HLP;*.DOC;*.WRI;*.RTF"));
    const double fileBase = baseline(files.path(), QDir::Files);
    const double fileTime = millisecondsOf([&] { fileList.setFolder(files.path()); });

    platform::FolderList folderList(&window);
    const double folderBase = baseline(folders.path(), QDir::Dirs);
    const double folderTime = millisecondsOf([&] {
        folderList.setPath(QDir::rootPath());
        folderList.setPath(folders.path());
    });

    // The line format of bench/run.sh: figure, ours, baseline, ratio.
    std::printf("file list filled, %d files, best of 5: FileList %.1f ms against names read and sorted %.1f ms, "
                "ratio %.2f\n",
                Entries, fileTime, fileBase, fileTime / fileBase);
    std::printf("folder list filled, %d folders, best of 5: FolderList %.1f ms against names read and sorted "
                "%.1f ms, ratio %.2f\n",
                Entries, folderTime, folderBase, folderTime / folderBase);
    return 0;
}
