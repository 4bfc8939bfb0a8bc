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

// The name of the Autorun.inf in root, whatever its letter case (Windows does not tell them
// apart); the exact name first. Empty when the root holds none.
QString autorunFileNameIn(const QString& root);

// The Autorun.inf named name in root, read from the disc.
struct AutorunFile {
    QByteArray bytes;
    std::optional<ReadAutorun> read;
    // Why nothing was read, in Japanese: the file could not be read (unreadable), or its bytes
    // were refused.
    QString why;
    bool unreadable = false;
};
AutorunFile readAutorunFile(const QString& root, const QString& name);

// Reads the bytes of an Autorun.inf (code page 932) as the program writes it: the [Autorun]
// section's open, icon and up to five shell entries; all three switches on. root is the root
// folder (host path, the folder list's form) against which targets are looked up. Nothing,
// with refusal set to a Japanese message, when the bytes are more than AutorunReadLimit or not
// code page 932 text.
std::optional<ReadAutorun> readAutorun(const QByteArray& bytes, const QString& root, QString& refusal);
