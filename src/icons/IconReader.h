#pragma once

#include "icons/IconGroupRef.h"

#include <QImage>
#include <QString>

class QIODevice;

// The icons of a program file (PE32 or PE32+) or of an icon file (.ico), read by our own
// bounds-checked reader. What a file is goes by its content, not by its name. Only the bytes an
// answer needs are read, so a program of gigabytes costs what a small one does. Only regular
// files are read, and never waited on: a named pipe, a device or a folder is a file that cannot
// be read.
namespace icons::IconReader {

// The system's standard icon size, at which every icon is drawn.
constexpr int StandardIconSize = 32;

// A program file: the number of its icon groups that can be read (a group whose place in the
// resource tree is damaged is left out, and the ones after it move up). An icon file: 1.
// Anything else, and any file that cannot be read (truncated, corrupted): 0.
int iconCount(const QString& path);

// The icon group which names (a program's index-th icon group that can be read, in resource
// directory order, or its group of that identifier; position 0 for an icon file) at
// StandardIconSize x StandardIconSize, as ARGB32: the group's 32 x 32 image, else its largest
// (then deepest) one scaled. A null image when there is no such icon or it cannot be read.
QImage iconImage(const QString& path, const IconGroupRef& which);
QImage iconImage(const QString& path, int index); // a position; a negative one names nothing

// The same for bytes behind an open, random-access device (a file, or a buffer in memory).
int iconCount(QIODevice& device);
QImage iconImage(QIODevice& device, const IconGroupRef& which);
QImage iconImage(QIODevice& device, int index);

} // namespace icons::IconReader
