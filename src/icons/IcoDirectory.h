#pragma once

#include "icons/ByteSource.h"
#include "icons/ByteView.h"
#include "icons/IconEntry.h"

#include <optional>
#include <vector>

namespace icons {

// True when head (the first bytes of a file) begins like an icon file: reserved 0, type 1.
bool looksLikeIcoFile(ByteView head);

// The images an icon file lists, with their offsets and sizes in the file. Nothing when the
// file is no icon file, lists no image, or lists one that does not lie wholly inside the file.
std::optional<std::vector<IconEntry>> readIcoDirectory(ByteSource& file);

} // namespace icons
