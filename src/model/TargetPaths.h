#pragma once

#include "platform/PathStyle.h"

#include <QString>
#include <QStringList>

// The two conversions between target texts (root-relative, "\" between components, as Windows
// reads them on the disc) and the host's paths. Nothing else converts between the two.

// The folder the chooser opens in for target text target below root: the root itself for an
// empty target, the root folder "\" or a file directly in the root; otherwise the target's
// folder below the root.
QString StartFolder(const QString& target, const QString& root,
                    const platform::PathStyle& style = platform::PathStyle::host());

// The target text of full below root: the part after the root and its separator, with "\"
// between the components. A folder keeps its trailing separator as a trailing "\".
QString RootRelativePath(const QString& full, const QString& root,
                         const platform::PathStyle& style = platform::PathStyle::host());

// Whether entering folder (below root) deserves the warning about a half-width space in the
// name of a folder directly below the root.
bool NeedsTopFolderSpaceWarning(const QString& folder, const QString& root,
                                const platform::PathStyle& style = platform::PathStyle::host());

// The names on the way from root down to full (the last one full's own), in the host's form.
QStringList NamesBelowRoot(const QString& full, const QString& root,
                           const platform::PathStyle& style = platform::PathStyle::host());

// The characters of name that no Windows file name can hold (\ : * ? " < > | and control
// characters), each once, in the order they first appear. On the disc such a name would read
// as another path: "C:\x.exe" as a program on the hard disk, "\\host\x.exe" as one on the network.
QString CharactersWindowsCannotHold(const QString& name);
