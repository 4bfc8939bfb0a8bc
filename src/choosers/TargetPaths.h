#pragma once

#include "platform/PathStyle.h"

#include <QString>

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
