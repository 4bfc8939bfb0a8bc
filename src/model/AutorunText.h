#pragma once

#include "model/AutorunSettings.h"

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
    QString index; // decimal digits, or empty
    bool operator==(const IconValue&) const = default;
};

// How an icon line's value reads: "file", or "file,index" with blanks around the index. A file
// alone has index "0" when it is a program (its first icon), none otherwise. Nothing for a value
// the settings cannot hold: empty, a signed index, an index without a file.
std::optional<IconValue> iconValueOf(const QString& value);

// The lines of Autorun.inf, without line ends. The first line is always "[Autorun]".
QStringList buildAutorunText(const AutorunSettings& settings);

// A target the written file names, and its control as a message names it: "「自動再生する」".
struct WrittenTarget {
    QString control;
    QString target;
};

// The targets of the lines buildAutorunText writes, in their order.
QList<WrittenTarget> writtenTargets(const AutorunSettings& settings);

// The text as shown and written: every line, the last one included, ends in CR LF.
QString autorunTextAsString(const QStringList& lines);
