#pragma once

#include "model/AutorunSettings.h"
#include "model/KeptLines.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The launcher put before a target so that Windows opens it with the right program:
// "Explorer ", "Explorer \", "Notepad ", "Winhlp32 ", "Write ", or empty for programs.
QString launcherPrefix(const QString& target, bool folderFlag);
// A document the disc opens with Write: .doc, .wri or .rtf, ignoring case.
bool opensInWrite(const QString& target);

// True when identifier index matches another of the five, ignoring case (two empty ones
// included).
bool sharesIdentifier(const std::array<QString, 5>& identifiers, std::size_t index);

// True when any two of the five identifiers match ignoring case (two empty ones included).
bool hasDuplicateIdentifier(const std::array<QString, 5>& identifiers);

// The title and the first words of the messages that stop on a duplicate identifier.
inline const QString DuplicateIdentifierTitle = QStringLiteral("ショートカット識別名重複エラー");
inline const QString DuplicateIdentifierMessage = QStringLiteral("「ショートカット識別名」が重複しています。");

// The duplicate test as the preview and write commands apply it: only with the shortcut
// switch on.
bool hasDuplicateIdentifiers(const AutorunSettings& settings);

// The file and index of an icon line's value.
struct IconValue {
    QString file;
    QString index; // decimal digits, "-" and digits (a group's resource identifier), or empty
    bool operator==(const IconValue&) const = default;
};

// How an icon line's value reads: "file", or "file,index" with blanks around the index. A file
// alone has index "0" when it is a program (its first icon), none otherwise. Nothing for a value
// the settings cannot hold: empty, an index with a "+" or past 32 bits, an index without a file.
std::optional<IconValue> iconValueOf(const QString& value);

// Whether the builder writes an entry's lines, with the shortcut switch on: it has a target, a
// display name and an identifier.
bool isWritten(const ShortcutEntry& entry);

// The lines of Autorun.inf, without line ends. The first line is always "[Autorun]".
QStringList buildAutorunText(const AutorunSettings& settings);

// A target the written file names, and its control as a message names it: "「自動再生する」".
struct WrittenTarget {
    QString control;
    QString target;
};

// A command as the builder writes it: the launcher prefix, then the target.
struct CommandTarget {
    QString target;
    bool folderFlag = false;
    bool kept = true; // a write gives the same command again
};
// The target of a command, its launcher prefix (in any letter case, as Windows reads the
// launcher's name) taken off where the builder would write that prefix for it.
CommandTarget targetOfCommand(const QString& command);

// Whether buildAutorunText writes an entry below verb: an identifier whose part before any "\"
// is verb, ignoring case.
bool writesShellVerb(const AutorunSettings& settings, const QString& verb);

// The targets of the lines buildAutorunText writes, in their order.
QList<WrittenTarget> writtenTargets(const AutorunSettings& settings);

// The text as shown and written: every line, the last one included, ends in CR LF.
QString autorunTextAsString(const QStringList& lines);

// What a write puts in the file: the settings, and the lines kept from the file read. Settings
// alone give the file they have always given.
struct AutorunContent {
    AutorunContent(const AutorunSettings& settings = {}, const KeptLines& kept = {})
        : settings(settings)
        , kept(kept)
    {
    }

    AutorunSettings settings;
    KeptLines kept;
};

// The lines of the file as written, without line ends: the kept lines before any section, the
// settings' own lines (buildAutorunText), then the kept lines of the [autorun] section but those
// below a verb an entry of the settings writes now, then the other sections as they were read.
struct AutorunLines {
    QList<QByteArray> before;
    QStringList own;
    QList<QByteArray> after;
};
AutorunLines buildAutorunLines(const AutorunContent& content);

// The text as shown: the kept lines as the code page 932 text they are, every line ending in
// CR LF.
QString autorunTextAsString(const AutorunContent& content);

// The bytes of the file: the kept lines as they were read, the settings' lines in code page 932,
// every line ending in CR LF. Nothing when the settings' lines hold a character the code page
// cannot.
std::optional<QByteArray> autorunFileBytes(const AutorunContent& content);
