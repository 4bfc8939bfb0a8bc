#pragma once

#include "system/Failure.h"
#include "system/SortedNames.h"

namespace sys {

enum class EntryKind { File, Folder };

// The names of the entries of folder that are of kind (a link counts as what it leads to) and
// that keep accepts, hidden ones (a leading dot) left out, sorted as a user reads them: ignoring
// case. A folder that cannot be read is a failure, and names is then left as it was.
Failure listDirectory(const QString& folder, EntryKind kind, SortedNames& names,
                      const SortedNamesBuilder::Filter& keep = {});

} // namespace sys
