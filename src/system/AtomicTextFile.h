#pragma once

#include "system/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sys {

class OpenFolder;

// One text file written whole or not at all: open, write lines, commit.
//
// The lines go to a temporary file beside the target, which takes the target's place only when
// commit() runs after every step succeeded, with the target's permission bits. After a failure
// the earlier file stays exactly as it was and the temporary file is removed; so it is when the
// object goes without a commit.
//
// Where the folder lets nobody make a file but the target itself may be written, the target is
// written in place at commit (room for the new text made sure of, written, cut to its new
// length, flushed): a full disk leaves it as it was; only a failing device may leave it part
// old, part new. Its mode and owner stay as they were.
class AtomicTextFile {
public:
    AtomicTextFile() = default;
    ~AtomicTextFile();
    AtomicTextFile(const AtomicTextFile&) = delete;
    AtomicTextFile& operator=(const AtomicTextFile&) = delete;

    // Starts writing path from its start (created, or replaced when it exists). Whatever an
    // earlier open left uncommitted is discarded.
    Status open(const QString& path);
    // The same for the file name in folder, which is used as it was opened.
    Status open(const OpenFolder& folder, const QString& name);
    // Writes text in code page 932 and CR LF. Before a successful open it fails with NotOpen.
    // Text holding a line break or a character outside code page 932 is refused with
    // InvalidLine, not altered. After a failure nothing more is written and each further line reports it again.
    Status writeLine(const QString& text);
    // Writes bytes as they stand, then CR LF: a line kept from a file read, never decoded and
    // encoded again. Bytes holding a line feed are refused with InvalidLine. Otherwise as writeLine.
    Status writeLineBytes(const QByteArray& bytes);
    // Puts the written file in place of its target. After a failure, or without an open, it
    // only discards: the step that failed has already told.
    Status commit();

    bool isOpen() const { return m_fd >= 0; }
    bool writesInPlace() const { return m_inPlace; }

private:
    Status openIn(int folder, const QString& name);
    int reserveRoomInPlace();
    // Writes a line's bytes, nothing where they are refused.
    Status writeLineOf(const std::optional<QByteArray>& bytes);
    Status commitInPlace();
    int flushAndClose();
    // Discards everything and reports err.
    Status fail(int err);
    void discard();

    int m_folder = -1; // the target's folder, held from open to commit
    int m_fd = -1;
    bool m_inPlace = false;
    QByteArray m_text; // in place: everything, written at commit
    QByteArray m_tempName;
    QByteArray m_targetName;
    unsigned m_mode = 0;
    bool m_keepOwner = false;
    unsigned m_uid = 0;
    unsigned m_gid = 0;
    std::optional<Fault> m_fault; // the first fault after the open
};

// Lets tests make a step of the file output fail as the system would.
class AtomicTextFileSeam {
public:
    enum class Step {
        Open,    // creating the temporary file (or, in place, opening the target)
        Reserve, // in place: making sure of the room for the new text
        Write,   // writing one line
        Chmod,   // giving the file its permission bits
        Sync,    // flushing it to the disc
        Close,   // closing it
        Rename,  // putting it in the target's place
    };

    // From now on, the nth time (1-based) step runs it fails with the errno value err.
    static void failAt(Step step, int nth, int err);
    static void clear();

    // Called by AtomicTextFile: true, with errno set, when this run of step is to fail.
    static bool injected(Step step);
};

} // namespace sys
