#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sys {
class JolietImage;
}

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

// What the image's path holds, for the window and the command line alike. Paths are the host's
// bytes.
struct ImagePlace {
    enum class Verdict {
        Free,    // nothing there yet
        Taken,   // a file or a link of that name: replaced only where the user agrees
        Refused, // refusal says why
    };
    Verdict verdict = Verdict::Refused;
    QString refusal;
};
ImagePlace imagePlaceFor(const QByteArray& imagePath, const QByteArray& rootFolder);

// xorriso's arguments for the ISO 9660 + Joliet + Rock Ridge tree of the contents of the folder
// open as rootDescriptor: the same for an image and for a disc.
QStringList treeArguments(int rootDescriptor, const VolumeLabel& label, bool longJolietNames);

// xorriso's arguments for an image of that tree written into the file open as imageDescriptor,
// its warnings turned into a failure.
QStringList imageArguments(int rootDescriptor, int imageDescriptor, const VolumeLabel& label, bool longJolietNames);

// What an image holds of what its own Autorun.inf names, found as Windows finds names on a
// disc: in any letter case.
struct ImageVerification {
    QByteArray autorunBytes; // of the image's Autorun.inf; empty where it has none
    bool autorunFound = false;
    int targetsVerified = 0; // the targets found besides the Autorun.inf
    QStringList unverified;  // what the image lacks, in Japanese, one a line
};
enum class ReadBackFrom { Image, Disc };
ImageVerification verifyImage(const sys::JolietImage& image, ReadBackFrom from);
