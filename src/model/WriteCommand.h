#pragma once

#include "model/AutorunDocument.h"
#include "model/AutorunText.h"
#include "system/OpenFolder.h"
#include "system/Result.h"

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

    // The file name the save dialog proposes, from the one it kept: where that is the root's
    // Autorun.inf in any letter case, the name the root already holds, in its letter case.
    QString proposedFileName(const QString& kept) const;

    // The root folder is no longer at its path: nothing is written, anywhere.
    bool rootFolderMissing() const;

    // Another file of the chosen one's folder whose name differs from it only in letter case,
    // which Windows takes for the same name; empty when there is none or the chosen file itself
    // exists. Of several, the first as a disc lists them: the one Windows reads.
    QString letterCaseTwinOf(const QString& path) const;
    // The other files of path's folder whose names differ from its name only in letter case, in
    // the order a disc lists them: after a write, the files a disc cannot hold beside it.
    QStringList letterCaseTwinsBeside(const QString& path) const;

    // The file itself is read-only (a link is replaced, whatever it leads to).
    static bool isReadOnly(const QString& path);

    // The chosen file is the one last written or read, and it no longer holds what it held
    // then: another program wrote it meanwhile. A file since removed is not changed.
    static bool changedSince(const QString& path, const std::optional<AutorunDocument::KnownFile>& known);

    enum class Outcome {
        Written,
        RootMissing,  // the root's path names nothing any more: nothing written
        RootReplaced, // the root's path names another folder than when the write began
        NotOpened,    // the file could not be opened for writing
        Failed,       // a later step failed: fault(); an earlier file stays as it was
    };
    Outcome writeTo(const QString& path);
    // What stopped a write that Failed.
    sys::Fault fault() const { return m_fault; }
    // The file as written, for the document to remember: the chosen path made absolute and
    // clean, and the bytes.
    AutorunDocument::KnownFile writtenFile() const { return m_written; }

private:
    QString m_rootFolder;
    AutorunLines m_lines;
    QByteArray m_bytes; // the file as written
    Refusal m_refusal = Refusal::None;
    QString m_outside;
    sys::OpenFolder m_root;
    sys::Fault m_fault = sys::Fault::Other;
    AutorunDocument::KnownFile m_written;
};
