#pragma once

#include "model/AutorunSettings.h"
#include "system/Xorriso.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The rules of a disc image of the root folder: its volume label, where it may be written, how
// xorriso is asked to make it, and what must be found in it afterwards.

// A volume label as the two trees of the image hold it. ISO 9660 allows 32 characters of A-Z,
// 0-9 and "_"; the Joliet tree takes the first 16 of them (xorriso gives it no label of its own).
struct VolumeLabel {
    QString iso9660;
    QString joliet;
    QString refusal; // set where the label cannot be held: empty, too long, or not ASCII
};

// Letters become capitals, other characters "_".
VolumeLabel volumeLabelFor(const QString& typed);

// The label proposed for a root folder: its name, as ISO 9660 holds it.
QString proposedLabel(const QString& rootFolder);

// The image file proposed for a root folder: beside it, named after it, ".iso".
QString proposedImagePath(const QString& rootFolder);

// Why the image may not be written at imagePath, or nothing: an image inside the root folder
// would contain itself.
QString imagePathRefusal(const QString& imagePath, const QString& rootFolder);

// xorriso's arguments for an ISO 9660 + Joliet + Rock Ridge image of root's contents written to
// image, its warnings turned into a failure.
QStringList imageArguments(const QString& root, const QString& image, const VolumeLabel& label, bool longJolietNames);

// What the image must hold under exactly these names: the root's Autorun.inf and every target
// its settings name, each with its size on the host.
QList<sys::Xorriso::ImageEntry> expectedInImage(const QString& root, const QString& autorunName,
                                                const AutorunSettings& settings);

// Each expected entry that the image lacks, or holds with another size or kind, in Japanese.
QStringList unverified(const QList<sys::Xorriso::ImageEntry>& expected, const QList<sys::Xorriso::ImageEntry>& found);

// What to make: an image of root's contents at image, its label, and whether Joliet names may
// be longer than 64 characters.
struct ImageRequest {
    QString root;
    QString image;
    VolumeLabel label;
    bool longJolietNames = false;
};

struct ImageOutcome {
    enum class Status {
        Verified,    // made, and the Autorun.inf and its targets are in its Joliet tree
        NotVerified, // made, but unverified names what the tree lacks
        Cancelled,   // stopped; nothing is left
        Failed,      // not made (message says why); nothing is left
    };
    Status status = Status::Failed;
    QString message;
    qint64 size = 0;         // of the image made
    int targetsVerified = 0; // the targets found besides the Autorun.inf
    QStringList unverified;
};

// Makes the image with xorriso under a temporary name beside it, reads its Joliet tree back and
// only then gives it its name, replacing a file of that name; a cancel or a failure leaves
// nothing. progress and cancelled are called on the calling thread.
ImageOutcome makeVerifiedImage(const ImageRequest& request, const std::function<void(double percent)>& progress,
                               const std::function<bool()>& cancelled);
