// The Autorun.inf reader on files of the largest size it reads, against a small file read in
// the same process: one line per kind of file, as bench/driver.py prints its figures. The
// same kind at half the size shows whether the time grows with the size or faster.
#include "model/AutorunReader.h"
#include "system/CodePage932.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

namespace {

constexpr int Runs = 9;

// The best of Runs readings of bytes, in milliseconds.
double readingTime(const QByteArray& bytes, const QString& root)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        QString refusal;
        QElapsedTimer timer;
        timer.start();
        const std::optional<ReadAutorun> read = readAutorun(bytes, root, refusal);
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (!read) {
            std::fprintf(stderr, "bench_reader: refused: %s\n", qPrintable(refusal));
            std::exit(1);
        }
    }
    return *std::min_element(times.begin(), times.end());
}

// The bytes of lines made by line(n), n = 0, 1, ..., up to size bytes.
QByteArray filled(qsizetype size, const std::function<QByteArray(int)>& line)
{
    QByteArray bytes = "[Autorun]\r\n";
    for (int n = 0;; ++n) {
        const QByteArray next = line(n);
        if (bytes.size() + next.size() > size)
            return bytes;
        bytes += next;
    }
}

// One target line of size bytes made of part repeated.
QByteArray target(qsizetype size, const QByteArray& part)
{
    const QByteArray head = "[Autorun]\r\nopen=";
    const QByteArray tail = "x.exe\r\n";
    return head + part.repeated((size - head.size() - tail.size()) / part.size()) + tail;
}

void report(const char* kind, const std::function<QByteArray(qsizetype)>& make, const QString& root, double small)
{
    const qsizetype limit = AutorunReadLimit;
    const double full = readingTime(make(limit), root);
    const double half = readingTime(make(limit / 2), root);
    std::printf("reading a 1 MiB Autorun.inf (%s) against a 1 KiB one, best of %d: reader 1 MiB %.3f ms against "
                "reader 1 KiB %.3f ms, ratio %.0f; against the same at 512 KiB %.3f ms, ratio %.2f\n",
                kind, Runs, full, small, full / small, half, full / half);
}

} // namespace

int main()
{
    // Freed blocks stay in the heap, however large: otherwise each large string comes from the
    // system afresh and its page faults, which some sizes pay and others do not, swamp the
    // reader's own work in the best of the runs.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    QTemporaryDir dir;
    const QString root = dir.path();
    QDir(root).mkpath(QStringLiteral("Doc"));
    QDir(root).mkpath(QStringLiteral("Data"));
    for (const char* name : {"Setup.exe", "Doc/Readme.txt"}) {
        QFile file(root + u'/' + QLatin1String(name));
        file.open(QIODevice::WriteOnly);
    }

    const QByteArray example = *sys::toCp932(
        QStringLiteral("[Autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe,1\r\nshell\\Menu1=説明書を読む\r\n"
                       "shell\\Menu1\\command=Notepad Doc\\Readme.txt\r\nshell\\Menu2=ルートフォルダを表示\r\n"
                       "shell\\Menu2\\command=Explorer \\\r\nshell\\Menu3=Data\\ "
                       "を表示\r\nshell\\Menu3\\command=Explorer \\Data\\\r\n"));
    const QByteArray small = filled(1024, [&](int n) { return n == 0 ? example.mid(11) : QByteArray("; note\r\n"); });
    const double smallTime = readingTime(small, root);

    report(
        "a target climbing out of the root", [](qsizetype size) { return target(size, "..\\"); }, root, smallTime);
    report(
        "a target going down and up", [](qsizetype size) { return target(size, "a\\..\\"); }, root, smallTime);
    report(
        "a target deep below the root", [](qsizetype size) { return target(size, "a\\"); }, root, smallTime);
    report(
        "short lines the program does not write",
        [](qsizetype size) { return filled(size, [](int n) { return "label" + QByteArray::number(n) + "=x\r\n"; }); },
        root, smallTime);
    report(
        "shell entries",
        [](qsizetype size) {
            return filled(size, [](int n) {
                const QByteArray id = "shell\\M" + QByteArray::number(n);
                return id + "=name\r\n" + id + "\\command=Setup.exe\r\n";
            });
        },
        root, smallTime);
    // Each entry's target a different one the reader turns down, or one the root lacks: every
    // target is looked up and remembered.
    report(
        "shell entries whose targets climb out of the root",
        [](qsizetype size) {
            return filled(size, [](int n) {
                const QByteArray id = "shell\\M" + QByteArray::number(n);
                return id + "=name\r\n" + id + "\\command=..\\x" + QByteArray::number(n) + ".exe\r\n";
            });
        },
        root, smallTime);
    // Each target a different text that leads out through a link, each one looked up on the host.
    QTemporaryDir outside;
    constexpr int OutsideFiles = 2000;
    for (int n = 0; n < OutsideFiles; ++n) {
        QFile file(outside.filePath(QStringLiteral("x%1.exe").arg(n)));
        file.open(QIODevice::WriteOnly);
    }
    QFile::link(outside.path(), root + QStringLiteral("/Out"));
    report(
        "shell entries whose targets lead out through a link",
        [](qsizetype size) {
            return filled(size, [](int n) {
                const QByteArray id = "shell\\M" + QByteArray::number(n);
                return id + "=name\r\n" + id + "\\command=" + QByteArray("Doc\\..\\").repeated(n / OutsideFiles)
                    + "Out\\x" + QByteArray::number(n % OutsideFiles) + ".exe\r\n";
            });
        },
        root, smallTime);
    return 0;
}
