#pragma once

#include "system/CancelToken.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The drives a disc can be burnt in and what their media hold, as xorriso tells them.

// An optical drive the user may read and write, or xorriso's pseudo-drive on a file
// ("stdio:PATH"), which behaves as an overwritable medium.
struct DiscDrive {
    QString device; // "/dev/sr0", "stdio:/srv/disc.img"
    QString model;  // "QEMU QEMU DVD-ROM"; empty for a pseudo-drive
};

struct DiscMedium {
    enum class State { Absent, Blank, Appendable, Closed, Unknown };
    State state = State::Unknown;
    QString profile;          // "CD-R", "DVD+RW", "BD-R"; empty for a pseudo-drive
    bool pseudoDrive = false; // a file or another device through "stdio:"
    bool erasable = false;    // what it holds can be erased: a rewritable disc or a file
    qint64 freeBytes = 0;     // what a new session may take
    QString volumeId;         // of its last session, where one is written
    QString dataHeld;         // how much is written, as xorriso says it: "78.0k"
    qint64 lastSessionStart = 0;

    bool holdsData() const { return state == State::Appendable || state == State::Closed; }
    // Where nothing can be written on it: why, in Japanese; empty where it can.
    QString whyNotWritable() const;
    // Where a test write cannot be simulated on it: why; empty where it can (CD-R/RW, DVD-R/RW
    // and files; drives refuse it on DVD+R/RW and BD).
    QString whyNoTestWrite() const;
    // One line for the drive list: "CD-R 空き 702 MB", "DVD+RW 書き込み済み", "ディスクがありません".
    QString summary() const;
    // The kind of medium in words: "CD-R", or "ファイル" for a pseudo-drive.
    QString kind() const;
    // What tells this disc from another, as far as the drive shows it: whether the one in the
    // drive is still the one the user was asked about.
    bool sameDiscAs(const DiscMedium& other) const;
};

// From xorriso's "-devices" output.
QList<DiscDrive> drivesFromDeviceList(const QStringList& lines);
// From xorriso's "-toc -tell_media_space" output.
DiscMedium mediumFromToc(const QStringList& lines);

// The drives found: none, with why saying what may be the reason, where there are none.
struct DriveSearch {
    QList<DiscDrive> drives;
    QString why;
};
DriveSearch findDiscDrives(const sys::CancelToken& cancel = {});

// What the medium in device holds; failure says why it could not be asked (empty on success).
DiscMedium mediumIn(const QString& device, QString& failure, const sys::CancelToken& cancel = {});
// How a drive is asked what it holds: mediumIn, or what a test says a drive holds.
using AskMedium = std::function<DiscMedium(const QString& device, QString& failure, const sys::CancelToken& cancel)>;

// A device as the user names it, as xorriso takes it: "/dev/sr0" stays, "stdio:PATH" stays.
// Nothing for what can be neither.
bool looksLikeDevice(const QString& device);
