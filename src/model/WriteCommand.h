#pragma once

#include "model/AutorunSettings.h"

namespace platform {
class SaveDialog;
}

// The write command: asks for the file in dialog (which keeps the chosen name for the next
// write), writes the autorun text of settings into it and tells the user how it went.
// True when the file was written.
bool writeAutorunFile(const AutorunSettings& settings, platform::SaveDialog& dialog);
