#pragma once

#include "model/AutorunSettings.h"
#include "model/AutorunText.h"
#include "model/KeptLines.h"
#include "model/TargetOnDisc.h"
#include "system/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// A target of the file that the settings do not take, and why.
struct UnusableTarget {
    QString target;
    TargetStatus status;
};

// Why a line of the file read is not written again as it stands.
enum class DropReason {
    SameKey,            // a key the settings hold, met again, or below an entry's verb
    NoSetting,          // an open or icon line whose value the settings cannot hold
    TargetUnusable,     // its target is one of unusableTargets
    Rewritten,          // read into the settings, which write it in the program's own form
    LoneCarriageReturn, // a CR alone inside a line of the [autorun] section
};

// Why, for a message: "設定として読めない値です".
QString reasonLineIsDropped(DropReason reason);

struct DroppedLine {
    QString line; // without its line end
    DropReason reason;
};

// Why a shortcut-menu entry of the file read stays as its lines rather than in the settings.
enum class EntryKeptReason {
    CommandForm,    // its command is more than a launcher and one target: no setting holds it
    TargetUnusable, // its target is one of unusableTargets
};

// Why, for a message: "設定で表せない形のコマンドです".
QString reasonEntryIsKept(EntryKeptReason reason);

// The setting a command means, where one holds it: the builder's own form; else the form people
// write (a launcher with or without ".exe", in any letter case; a target in double quotes), where a
// write gives its launcher and target again; else the command as a target alone. Nothing for a
// command that is more than a launcher and one target.
std::optional<CommandTarget> settingOfCommand(const QString& command);

struct KeptEntry {
    qsizetype commandLine; // the index of its command line in kept.autorun
    EntryKeptReason reason;
};

// What an Autorun.inf holds, as far as the settings can hold it.
struct ReadAutorun {
    AutorunSettings settings; // rootFolder left at its default; the caller keeps its own
    // The file's lines the settings do not hold, kept or dropped, in file order, without line ends.
    QStringList notKept;
    KeptLines kept;                   // what a write keeps of them
    QList<KeptEntry> keptEntries;     // the shortcut-menu entries among them, in file order
    QList<DroppedLine> dropped;       // and what it does not, in file order
    bool autorunSectionAgain = false; // a later [autorun] section, which Windows does not read: kept as another section
    QStringList missingTargets;       // targets that name nothing inside the root (still loaded), each once
    // Targets that lead out of the root, name what Windows cannot hold or a special file: not
    // loaded; the lines of an open or icon key not kept, those of a shortcut-menu entry kept.
    // Each once, in file order.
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
        Read,       // read() holds its settings
        None,       // the root holds none but folders and special files (or cannot be listed)
        NotAFile,   // a link, wherever it leads, or a special file met on opening: never read, as a disc holds neither
        Unreadable, // found but not read: the fault says why
        Refused,    // its bytes were refused: the refusal says why, in Japanese
    };
    struct NoFile { };
    struct NoPlainFile { };
    struct Refusal {
        QString why;
    };

    QString name; // as the root spells it; empty for None
    // Every file of the root of that name in any letter case, in the order a disc lists them;
    // name, the first, is the one read. More than one is an error on the disc.
    QStringList twins;
    QByteArray bytes;
    // What came of it, in the order of State.
    std::variant<ReadAutorun, NoFile, NoPlainFile, sys::Fault, Refusal> outcome = NoFile{};

    State state() const { return State(outcome.index()); }
    const ReadAutorun* read() const { return std::get_if<ReadAutorun>(&outcome); }
    // Why it holds no settings, in Japanese, where it is Unreadable or Refused; empty otherwise.
    QString why() const;
};

// Finds the Autorun.inf in root in any letter case (of twins, the first as a disc lists them),
// opens it from the root's own descriptor without following a link and
// reads it from what it opened: a file swapped in between is never read.
AutorunFile readAutorunIn(const QString& root);

// The bytes of the Autorun.inf of the root open as rootDescriptor, as it is now; empty where it
// holds none that would be read, as a disc holds no link. What an image or a burnt disc must
// hold as its own.
QByteArray autorunBytesIn(int rootDescriptor);

// Reads the bytes of an Autorun.inf (code page 932) as the program writes it: the [Autorun]
// section's open, icon and up to five shell entries; all three switches on. A command may also
// name its launcher's program with ".exe" and put its target in double quotes, as people write
// it; it is read where a write gives the same launcher and target again. The other lines are
// kept, or dropped where they would say otherwise than the settings. root is the root
// folder (host path, the folder list's form) against which targets are looked up; an empty
// root looks nothing up, and a target inside the root by its text is then Missing (a file
// taken from a disc image is read so). Nothing,
// with refusal set to a Japanese message, when the bytes are more than AutorunReadLimit or not
// code page 932 text.
std::optional<ReadAutorun> readAutorun(const QByteArray& bytes, const QString& root, QString& refusal);
