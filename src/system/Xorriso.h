#pragma once

#include "system/CancelToken.h"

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
    bool outOfSpace = false; // the failure was a full file system or a medium too small
    int exitCode = -1;
    QString message;   // xorriso's own lines on a failure, or why it could not start
    QStringList lines; // everything it said but its progress, trimmed
};

// How far a write is, from one of xorriso's "Writing" lines.
struct WriteProgress {
    double percent = 0;
    QString speed; // as xorriso tells it: "54.1xD" (D for DVD, C for CD, B for BD); may be empty
};

// Runs xorriso with arguments and waits for it. progress gets each of its "Writing" lines;
// cancel is looked at several times a second, and stops xorriso. The descriptors passed stay
// open in xorriso under their numbers, for "/dev/fd/N" arguments.
Outcome run(const QStringList& arguments, const std::function<void(const WriteProgress&)>& progress,
            const CancelToken& cancel, const QList<int>& passedDescriptors = {});

// The argument by which xorriso reaches what descriptor holds open: "/dev/fd/N".
QString descriptorPath(int descriptor);

// What a line of xorriso's output reports as written, if it reports it.
std::optional<WriteProgress> writeProgressOf(const QString& line);

} // namespace Xorriso
} // namespace sys
