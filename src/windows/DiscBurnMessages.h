#pragma once

#include "model/BurnJob.h"
#include "model/DiscDrives.h"
#include "model/Job.h"

#include <QString>

// What the burn window says, made from what the drives and the burn job tell.

// A drive's line in the list: "/dev/sr0  QEMU DVD-ROM — CD-R 空き 702 MB". failure: why its
// medium could not be asked, if it could not.
QString driveLine(const DiscDrive& drive, const DiscMedium& medium, const QString& failure);

// Where the root's files add up to more than the medium's free space.
QString tooLargeRefusal(qint64 treeBytes, qint64 freeBytes);

// Before what a rewritable medium holds is erased.
QString eraseQuestion(const QString& device, const DiscMedium& medium);

// Before a write on a write-once medium is stopped.
QString cancelWarning(const DiscMedium& medium);

// How far the burn is, below the progress bar.
QString progressNote(const JobProgress& progress);

// What came of a burn on device.
struct BurnResultMessage {
    QString text;
    bool good = false; // burnt (or simulated) and verified, without warnings
};
BurnResultMessage burnResultMessage(const QString& device, const BurnOutcome& outcome);
