#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sys {

// xorriso, the ISO 9660 + Joliet + Rock Ridge writer, driven as a separate program: its
// libraries are GPL, and its failures stay out of our process.
namespace Xorriso {

// The program on the PATH; empty where it is not installed.
QString programPath();

// What to tell a user who has no xorriso.
QString howToInstall();

struct Outcome {
    bool succeeded = false;
    bool cancelled = false;
    bool outOfSpace = false; // the failure was a full file system
    QString message;         // xorriso's own lines on a failure, or why it could not start
};

// Runs xorriso with arguments and waits for it. progress gets the percentage of each of its
// "Writing" lines; cancelled is asked several times a second, and true stops xorriso.
Outcome run(const QStringList& arguments, const std::function<void(double percent)>& progress,
            const std::function<bool()>& cancelled);

// Stops every run, now and later, as a cancel does: the program is ending.
void stopAll();

// The percentage a line of xorriso's output reports as written, if it reports one.
std::optional<double> writtenPercent(const QString& line);

struct ImageEntry {
    QString path; // from the image's root, "/" first: "/Doc/Readme.txt"
    bool isFolder = false;
    qint64 size = 0;

    bool operator==(const ImageEntry&) const = default;
};

// The entries of the image's Joliet tree, the one Windows reads, found at exactly these paths
// ("/" first, no pattern): a path the tree lacks gives none. Nothing, with message set, where
// xorriso cannot read the image.
std::optional<QList<ImageEntry>> jolietEntries(const QString& image, const QStringList& paths, QString& message);

// The entries of an "lsdl" listing, one a line: "-rw-r--r-- 1 0 0 27 Dec 14 00:04 '/Autorun.inf'".
QList<ImageEntry> entriesOfListing(const QString& listing);

} // namespace Xorriso
} // namespace sys
