#pragma once

#include "model/AutorunText.h"
#include "system/Failure.h"
#include "system/OpenFolder.h"

#include <QStringList>

// One write of the settings, and the lines kept from the file read, into a file, in the steps the window takes around
// its save dialog and its messages. The root folder is held from the start: a root swapped for another folder or a link
// while the dialog is open is not written into.
class AutorunWrite {
public:
    explicit AutorunWrite(const AutorunContent& content);

    // Why the settings cannot be written at all, asked before a file is chosen. The file must
    // say exactly what the preview shows: no character turned into "?", no line split in two.
    // The kept lines are written as they were read.
    enum class Refusal {
        None,
        DuplicateIdentifiers,
        LineBreak,
        CharactersOutsideCodePage, // which ones: charactersOutsideCodePage()
    };
    Refusal refusal() const { return m_refusal; }
    const QString& charactersOutsideCodePage() const { return m_outside; }

    // What stands against the chosen file before it is written.
    enum class Obstacle {
        None,
        ReadOnly,       // the file itself is read-only (a link is replaced, whatever it leads to)
        LetterCaseTwin, // another file whose name differs only in letter case: letterCaseTwin()
    };
    Obstacle obstacleFor(const QString& path);
    const QString& letterCaseTwin() const { return m_twin; }

    enum class Outcome {
        Written,
        RootReplaced, // the root's path names another folder than when the write began
        NotOpened,    // the file could not be opened for writing
        Failed,       // a later step failed: failure(); an earlier file stays as it was
    };
    Outcome writeTo(const QString& path);
    const sys::Failure& failure() const { return m_failure; }

private:
    QString m_rootFolder;
    AutorunLines m_lines;
    Refusal m_refusal = Refusal::None;
    QString m_outside;
    QString m_twin;
    sys::OpenFolder m_root;
    sys::Failure m_failure;
};
