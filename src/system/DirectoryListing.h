#pragma once

#include "system/Failure.h"
#include "system/SortedNames.h"

#include <QStringList>

namespace sys {

enum class EntryKind { File, Folder };

// The names of the entries of folder that are of kind (a link counts as what it leads to) and
// that keep accepts, hidden ones (a leading dot) left out, sorted as a user reads them: ignoring
// case. A folder that cannot be read is a failure, and names is then left as it was.
Failure listDirectory(const QString& folder, EntryKind kind, SortedNames& names,
                      const SortedNamesBuilder::Filter& keep = {});

// Every name in folder but "." and "..", hidden ones and links included, in the folder's own
// order. A folder that cannot be read is a failure, and names is then left as it was.
Failure listAllNames(const QString& folder, QStringList& names);

} // namespace sys
