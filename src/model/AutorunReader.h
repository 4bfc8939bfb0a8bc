#pragma once

#include "model/AutorunSettings.h"
#include "model/TargetOnDisc.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A target of the file that the settings do not take, and why.
struct UnusableTarget {
    QString target;
    TargetStatus status;
};

// What an Autorun.inf holds, as far as the settings can hold it.
struct ReadAutorun {
    AutorunSettings settings;   // rootFolder left at its default; the caller keeps its own
    QStringList notKept;        // the file's lines a write will not keep, in file order, without line ends
    QStringList missingTargets; // targets that name nothing inside the root (still loaded), each once
    // Targets that lead out of the root, name what Windows cannot hold or a special file: not
    // loaded, their lines not kept. Each once, in file order.
    QList<UnusableTarget> unusableTargets;
};

// The largest file read. The program writes at most thirteen short lines; a caller need not
// read a file further than this.
inline constexpr qsizetype AutorunReadLimit = 1024 * 1024;

// The name the program writes; Windows finds the file in any letter case.
inline const QString AutorunFileName = QStringLiteral("Autorun.inf");

// The root's Autorun.inf, found and read as a disc would give it.
struct AutorunFile {
    enum class State {
        Read,       // read holds its settings
        None,       // the root holds none but folders and special files (or cannot be listed)
        NotAFile,   // a link, wherever it leads, or a special file met on opening: never read, as a disc holds neither
        Unreadable, // found but not read: why says why, in Japanese
        Refused,    // its bytes were refused: why says why, in Japanese
    };
    State state = State::None;
    QString name; // as the root spells it; empty for None
    // Every file of the root of that name in any letter case, in the order a disc lists them;
    // name, the first, is the one read. More than one is an error on the disc.
    QStringList twins;
    QByteArray bytes;
    std::optional<ReadAutorun> read;
    QString why;
};

// Finds the Autorun.inf in root in any letter case (of twins, the first as a disc lists them),
// opens it from the root's own descriptor without following a link and
// reads it from what it opened: a file swapped in between is never read.
AutorunFile readAutorunIn(const QString& root);

// Reads the bytes of an Autorun.inf (code page 932) as the program writes it: the [Autorun]
// section's open, icon and up to five shell entries; all three switches on. root is the root
// folder (host path, the folder list's form) against which targets are looked up; an empty
// root looks nothing up, and a target inside the root by its text is then Missing (a file
// taken from a disc image is read so). Nothing,
// with refusal set to a Japanese message, when the bytes are more than AutorunReadLimit or not
// code page 932 text.
std::optional<ReadAutorun> readAutorun(const QByteArray& bytes, const QString& root, QString& refusal);
