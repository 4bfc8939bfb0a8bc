#pragma once

#include "model/DiscDrives.h"
#include "model/DiscImage.h"

#include <QString>
#include <QStringList>

#include <optional>

// How a disc is burnt with xorriso: the image's tree, written to a drive.
struct BurnOptions {
    VolumeLabel label;
    bool testWrite = false;    // simulated: the drive writes nothing
    QString speed;             // as xorriso takes it ("4", "8x", "max"); empty for the drive's best
    bool closeDisc = false;    // nothing can be added to the disc afterwards
    bool verify = true;        // read back afterwards
    bool eject = true;         // the disc comes out at the end
    bool eraseAllowed = false; // the user agreed to erase what a rewritable medium holds
    // The disc the user agreed to erase, where the window asked of one; another disc put in
    // since is not erased. None: whatever the drive holds (the command line's --erase).
    std::optional<DiscMedium> eraseAgreedFor;
};

// xorriso's arguments that burn the tree of the folder open as rootDescriptor to device. The
// tree is built first and the medium erased only then, so that a tree xorriso refuses leaves
// the disc as it was; warnings from then on are told, not fatal, as a write once begun is best
// finished.
QStringList burnArguments(int rootDescriptor, const QString& device, const BurnOptions& options);

// xorriso's arguments that check the last session on device against the MD5 recorded when it
// was burnt.
QStringList md5CheckArguments(const QString& device);

// xorriso's arguments that eject the disc in device.
QStringList ejectArguments(const QString& device);

// The size of the tree and the free space, where xorriso refused a medium too small for it:
// "Image size 366s exceeds free space on media 320s".
struct SpaceShortage {
    qint64 treeBytes = 0;
    qint64 freeBytes = 0;
};
std::optional<SpaceShortage> spaceShortageIn(const QStringList& lines);
