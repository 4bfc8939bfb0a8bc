#pragma once

#include "icons/ByteView.h"

#include <QIODevice>
#include <QString>

// The strings a program's version resource gives about it, read by the bounds-checked reader of
// this folder: the resource holds nested blocks (length, value length, type, UTF-16LE key, value,
// children), each block's length bounding its children, so a walk that takes no more than a
// block's length always ends, whatever lengths a damaged file gives.
namespace icons {

struct VersionStrings {
    QString fileDescription;
    QString companyName;
    QString productName;

    bool operator==(const VersionStrings&) const = default;
};

enum class VersionState {
    Read,    // the strings are read (any of them may be empty: the table lacks it)
    None,    // the file is a program without a version resource, or no program
    Damaged, // the resource is there, but cut short, looping or otherwise no version resource
};

struct VersionReading {
    VersionState state = VersionState::None;
    VersionStrings strings;
};

// The strings of the string table in the language the file gives first (its translation list),
// else of its first string table.
VersionReading readVersionStrings(const QString& path);
VersionReading readVersionStrings(QIODevice& device);

// The same for the bytes of a version resource alone.
VersionReading versionStringsOf(ByteView resource);

} // namespace icons
