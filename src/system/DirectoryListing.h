#pragma once

#include "system/Result.h"
#include "system/SortedNames.h"

#include <QStringList>

namespace sys {

enum class EntryKind { File, Folder };

// The names of the entries of folder that are of kind (a link counts as what it leads to) and
// that keep accepts, hidden ones (a leading dot) left out, sorted as a user reads them: ignoring
// case, or why the folder cannot be read.
Result<SortedNames> listDirectory(const QString& folder, EntryKind kind, const SortedNamesBuilder::Filter& keep = {});

// Every name in folder but "." and "..", hidden ones and links included, in the folder's own
// order, or why the folder cannot be read.
Result<QStringList> listAllNames(const QString& folder);

} // namespace sys
