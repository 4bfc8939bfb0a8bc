#pragma once

// Disc images and the files of xorriso's pseudo-drives ("stdio:FILE"), as the disc tests make
// them and read them back; and the moment in a job's progress at which a test acts.

#include "model/Job.h"
#include "support/Files.h"
#include "system/JolietImage.h"
#include "system/Xorriso.h"

#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

// A disc with volume id volumeId and one file, old.txt, written to path by xorriso itself: a
// pseudo-drive's file that holds a disc already. folder is made to hold what is written.
inline void writeOldDisc(const QString& path, const QString& folder, const QString& volumeId = "OLDDISC")
{
    writeFile(folder + "/old.txt", "old");
    QProcess xorriso;
    xorriso.start(sys::Xorriso::programPath(),
                  {"-outdev", "stdio:" + path, "-volid", volumeId, "-map", folder, "/", "-commit"});
    QVERIFY(xorriso.waitForFinished(60000));
    QCOMPARE(xorriso.exitCode(), 0);
}

// The Joliet tree of the image or disc in file holds names, read from the file itself.
inline bool discHolds(const QString& file, const QStringList& names)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QString why;
    const std::optional<sys::JolietImage> tree = sys::JolietImage::open(fd, why);
    const bool holds = tree && tree->find(names).has_value();
    ::close(fd);
    return holds;
}

// Calls what once, at the first progress of job that when accepts: on the job's thread, before
// the job goes on.
inline void atFirstProgress(Job& job, std::function<bool(const JobProgress&)> when, std::function<void()> what)
{
    auto done = std::make_shared<bool>(false);
    QObject::connect(&job, &Job::progressed, [=](const JobProgress& progress) {
        if (*done || !when(progress))
            return;
        *done = true;
        what();
    });
}
