#pragma once

#include "platform/Failure.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace platform {

// Text in code page 932 (Windows-31J), the 8-bit code page of the Japanese systems that read
// the files; nothing when a character has no place in it.
std::optional<QByteArray> toCp932(const QString& text);

// The characters of text that code page 932 cannot hold, each once, in order of appearance.
QString charactersOutsideCp932(const QString& text);

// Text files written by file number: open for output, print lines, close.
//
// A file opened for output is written beside its target under a temporary name and put in the
// target's place only when it is closed after every step succeeded, keeping the target's
// permission bits. After a failure the earlier file stays exactly as it was and the temporary
// file is removed. Files still open when the object goes are discarded.
class TextFileOutput {
public:
    TextFileOutput() = default;
    ~TextFileOutput();
    TextFileOutput(const TextFileOutput&) = delete;
    TextFileOutput& operator=(const TextFileOutput&) = delete;

    static constexpr int MaxFileNumber = 511;

    // Opens number for writing path from its start (created, or replaced when it exists).
    Failure openForOutput(int number, const QString& path);
    // Writes text in code page 932 and CR LF. A number that is not open fails with 52. Text
    // holding a line break or a character outside code page 932 is refused, not altered.
    // After a failure nothing more is written and closing discards the file.
    Failure printLine(int number, const QString& text);
    // Puts the written file in place of its target. Closing a number that is not open does
    // nothing.
    Failure close(int number);

    bool isOpen(int number) const { return m_files.contains(number); }

private:
    struct OpenFile {
        int fd = -1;
        QByteArray tempPath;
        QByteArray targetPath;
        unsigned mode = 0;
        bool keepOwner = false;
        unsigned uid = 0;
        unsigned gid = 0;
        Failure failure; // the first failure; the file is then only discarded
    };

    static void discard(OpenFile& file);

    QMap<int, OpenFile> m_files;
};

// Lets tests make a step of the file output fail as the system would.
class TextFileOutputSeam {
public:
    enum class Step {
        Open,   // creating the temporary file
        Write,  // writing one line
        Chmod,  // giving the file its permission bits
        Sync,   // flushing it to the disc
        Close,  // closing it
        Rename, // putting it in the target's place
    };

    // From now on, the nth time (1-based) step runs it fails with the errno value err.
    static void failAt(Step step, int nth, int err);
    static void clear();

    // Called by TextFileOutput: true, with errno set, when this run of step is to fail.
    static bool injected(Step step);
};

} // namespace platform
