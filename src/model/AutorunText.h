#pragma once

#include "model/AutorunSettings.h"

#include <QString>
#include <QStringList>

#include <array>

// The launcher put before a target so that Windows opens it with the right program:
// "Explorer ", "Explorer \", "Notepad ", "Winhlp32 ", "Write ", or empty for programs.
QString FileTypeChk(const QString& Moji, bool folderFlag);

// True when any two of the five identifiers match ignoring case (two empty ones included).
bool FindDuplicateIdentifier(const std::array<QString, 5>& identifiers);

// The duplicate test as the preview and write commands apply it: only with the shortcut
// switch on.
bool hasDuplicateIdentifiers(const AutorunSettings& settings);

// The lines of Autorun.inf, without line ends. The first line is always "[Autorun]".
QStringList BuildAutorunText(const AutorunSettings& settings);

// The text as shown and written: every line, the last one included, ends in CR LF.
QString AutorunTextAsString(const QStringList& lines);
