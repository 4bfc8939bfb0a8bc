// How the chooser's lists cope with a crowded folder and a deep one. Each figure is measured
// against a baseline in the same process on the same folder.
//     bench_lists FILES-FOLDER FOLDERS-FOLDER
//     bench_lists --deep SHALLOW-FOLDER DEEP-FOLDER
// The folders come filled (bench/driver.py makes them once per run, outside the timing): one of
// files named File<n>.EXE, one of folders; or a chain of folders from SHALLOW-FOLDER down to
// DEEP-FOLDER, each holding only the next.
// The baseline for a crowded folder is what a C program does to list it: read the names,
// keep those of the right kind, sort them ignoring case (strcasecmp). A list's fill is timed
// up to its first paint in a window on the screen, which is what a user waits for; the first
// fill is printed beside the best of the rounds, and comes before its baseline's first read.
// The heap a list holds is set against the names' own bytes.
#include "ui/FileList.h"
#include "ui/FolderList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <malloc.h>
#include <strings.h>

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

// The C program's way: names of one kind, sorted ignoring case. Returns their count and the
// bytes of the names.
struct CListing {
    size_t count = 0;
    size_t bytes = 0;
};

int compareIgnoringCase(const void* a, const void* b)
{
    return strcasecmp(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

CListing listLikeC(const char* folder, unsigned char type)
{
    CListing listing;
    DIR* dir = opendir(folder);
    if (!dir)
        return listing;
    size_t capacity = 1024;
    char** names = static_cast<char**>(std::malloc(capacity * sizeof(char*)));
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || entry->d_type != type)
            continue;
        if (listing.count == capacity)
            names = static_cast<char**>(std::realloc(names, (capacity *= 2) * sizeof(char*)));
        names[listing.count++] = strdup(entry->d_name);
        listing.bytes += std::strlen(entry->d_name);
    }
    closedir(dir);
    std::qsort(names, listing.count, sizeof(char*), compareIgnoringCase);
    for (size_t i = 0; i < listing.count; ++i)
        std::free(names[i]);
    std::free(names);
    return listing;
}

// What the event loop does before the user sees the rows: the layout the view put off until
// then, and the paint.
void showRows(QAbstractItemView& view)
{
    QCoreApplication::processEvents();
    view.viewport()->repaint();
}

// What the first list costs the process once (its font's glyphs, its pictures) is no part of
// what a list costs for its names or its depth; in the program the first window's list has
// paid it.
void warmUp(QWidget& window)
{
    ui::FolderList list(&window);
    list.show();
    list.setPath(QDir::rootPath());
    showRows(list);
}

// Large blocks are mapped apart from the heap's arena; they count too.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The line format of bench/driver.py: figure, ours, baseline, ratio.
void report(const QString& figure, const char* ours, double oursValue, const char* base, double baseValue,
            const char* unit)
{
    std::printf("%s: %s %.1f %s against %s %.1f %s, ratio %.2f\n", figure.toUtf8().constData(), ours, oursValue, unit,
                base, baseValue, unit, oursValue / baseValue);
}

void reportTimes(const QString& figure, const char* ours, Timing list, const char* base, Timing baseline)
{
    report(figure + QStringLiteral(", first fill"), ours, list.first, base, baseline.first, "ms");
    report(figure + QStringLiteral(", best of %1").arg(Rounds), ours, list.best, base, baseline.best, "ms");
}

const char* const CBaseline = "names read and sorted by C";

int crowded(const QString& files, const QString& folders)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    warmUp(window);

    const size_t beforeFileList = heapInUse();
    auto* fileList = new ui::FileList(&window);
    fileList->setPattern(QStringLiteral("*.EXE;*.COM;*.BAT;*.TXT;*.HLP;*.DOC;*.WRI;*.RTF"));
    fileList->show();
    const Timing fileTime = millisecondsOf([&] {
        fileList->setFolder(files);
        showRows(*fileList);
    });
    const size_t fileListHeap = heapInUse() - beforeFileList;
    CListing fileNames;
    const Timing fileBase = millisecondsOf([&] { fileNames = listLikeC(QFile::encodeName(files), DT_REG); });
    if (size_t(fileList->count()) != fileNames.count) {
        std::fprintf(stderr, "bench_lists: the file list shows %d of %zu files\n", fileList->count(), fileNames.count);
        return 1;
    }
    delete fileList;

    const size_t beforeFolderList = heapInUse();
    auto* folderList = new ui::FolderList(&window);
    folderList->show();
    const Timing folderTime = millisecondsOf([&] {
        folderList->setPath(folders);
        showRows(*folderList);
    });
    const size_t folderListHeap = heapInUse() - beforeFolderList;
    CListing folderNames;
    const Timing folderBase = millisecondsOf([&] { folderNames = listLikeC(QFile::encodeName(folders), DT_DIR); });
    const int ancestors = int(folders.count(u'/')) + 1;
    if (size_t(folderList->count() - ancestors) != folderNames.count) {
        std::fprintf(stderr, "bench_lists: the folder list shows %d of %zu folders\n", folderList->count() - ancestors,
                     folderNames.count);
        return 1;
    }

    const QString fileFigure = QStringLiteral("file list filled and painted, %1 files").arg(fileNames.count);
    const QString folderFigure = QStringLiteral("folder list filled and painted, %1 folders").arg(folderNames.count);
    reportTimes(fileFigure, "FileList", fileTime, CBaseline, fileBase);
    report(QStringLiteral("heap held by the file list, %1 files").arg(fileNames.count), "FileList",
           fileListHeap / 1024.0, "the names' own bytes", fileNames.bytes / 1024.0, "KiB");
    reportTimes(folderFigure, "FolderList", folderTime, CBaseline, folderBase);
    report(QStringLiteral("heap held by the folder list, %1 folders").arg(folderNames.count), "FolderList",
           folderListHeap / 1024.0, "the names' own bytes", folderNames.bytes / 1024.0, "KiB");
    return 0;
}

// A deep folder against a shallow one with as few subfolders: what the depth itself costs.
int deep(const QString& top, const QString& deepest)
{
    const int depth = int(deepest.count(u'/'));
    const int topDepth = int(top.count(u'/'));

    QWidget window;
    window.resize(400, 300);
    window.show();
    warmUp(window);
    ui::FolderList list(&window);
    list.show();
    const auto openAndPaint = [&list](const QString& folder) {
        list.setPath(folder);
        showRows(list);
    };
    const Timing deepTime = millisecondsOf([&] { openAndPaint(deepest); });
    if (list.count() != depth + 1) {
        std::fprintf(stderr, "bench_lists: the deep folder shows %d rows for depth %d\n", list.count(), depth);
        return 1;
    }
    const Timing topTime = millisecondsOf([&] { openAndPaint(top); });
    reportTimes(
        QStringLiteral("folder list opened and painted at depth %1 against at depth %2").arg(depth).arg(topDepth),
        "FolderList deep", deepTime, "FolderList shallow", topTime);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--deep") == 0)
        return deep(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3)
        return crowded(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr,
                 "usage: bench_lists FILES-FOLDER FOLDERS-FOLDER | bench_lists --deep SHALLOW-FOLDER DEEP-FOLDER\n");
    return 2;
}
