#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A line of the [autorun] section of a file read that the settings do not hold: its bytes as the
// file held them (code page 932 text, as every file read is), without the line end, never
// decoded and encoded again: some characters have two codes in the code page.
struct KeptAutorunLine {
    QByteArray bytes;
    // The verb of a "shell\verb..." key as the file spells it, up to the next "\"; empty for
    // other lines. A write leaves the line out while an entry of the settings writes that verb.
    QString verb;

    bool operator==(const KeptAutorunLine&) const = default;
};

// The lines of a file read that the settings cannot hold, kept to be written again after the
// settings' own lines: keys of the [autorun] section the window does not edit, comments, blank
// lines, and every other section whole.
struct KeptLines {
    QList<QByteArray> beforeSections; // before the first section, where Windows reads nothing
    QList<KeptAutorunLine> autorun;   // of the [autorun] section, in file order
    QList<QByteArray> otherSections;  // each section's header, then its lines, in file order

    bool isEmpty() const { return beforeSections.isEmpty() && autorun.isEmpty() && otherSections.isEmpty(); }
    bool operator==(const KeptLines&) const = default;
};
