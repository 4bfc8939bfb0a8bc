#pragma once

#include "system/PathStyle.h"

#include <QString>
#include <QStringList>

// The two conversions between target texts (root-relative, "\" between components, as Windows
// reads them on the disc) and the host's paths. Nothing else converts between the two.

// The folder the chooser opens in for target text target below root: the root itself for an
// empty target, the root folder "\" or a file directly in the root; otherwise the target's
// folder below the root.
QString startFolder(const QString& target, const QString& root, const sys::PathStyle& style = sys::PathStyle::host());

// The host path that target text target names below root: root joined with the target's
// components, a folder with its trailing separator; "\" is root itself.
QString hostPathOfTarget(const QString& target, const QString& root,
                         const sys::PathStyle& style = sys::PathStyle::host());

// The target text of full below root: the part after the root and its separator, with "\"
// between the components. A folder keeps its trailing separator as a trailing "\".
QString rootRelativePath(const QString& full, const QString& root,
                         const sys::PathStyle& style = sys::PathStyle::host());

// The warning about a half-width space in the name of a folder directly below the root: Windows
// splits a command at its blanks.
inline const QString TopFolderSpaceWarning = QStringLiteral(
    "先頭フォルダに、半角スペースが入ってると自動再生等が\r\n実行できない可能性があります。");

// Whether entering folder (below root) deserves the warning about a half-width space in the
// name of a folder directly below the root.
bool needsTopFolderSpaceWarning(const QString& folder, const QString& root,
                                const sys::PathStyle& style = sys::PathStyle::host());

// The names on the way from root down to full (the last one full's own), in the host's form.
QStringList namesBelowRoot(const QString& full, const QString& root,
                           const sys::PathStyle& style = sys::PathStyle::host());

// The characters of name that no Windows file name can hold (\ : * ? " < > | and control
// characters), each once, in the order they first appear. On the disc such a name would read
// as another path: "C:\x.exe" as a program on the hard disk, "\\host\x.exe" as one on the network.
QString charactersWindowsCannotHold(QStringView name);
// One of those characters.
bool isCharacterWindowsCannotHold(QChar c);

// Why Windows cannot hold name as the name of a file or folder, if it cannot.
enum class NameProblem {
    None,
    Characters,         // one of charactersWindowsCannotHold
    TrailingDotOrBlank, // Windows drops them, so the name would read as another
    DeviceName,         // CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with any extension
};
NameProblem nameProblemOf(QStringView name);

// The extension of name without its dot, letter case kept; empty when the name holds no dot or
// ends in one. The search runs back over folder separators too ("c:\my.dir\setup" gives
// "dir\setup"), as the icon rules expect.
QString fileExtension(const QString& name);
