#pragma once

#include "platform/Programs.h"

#include <QString>

namespace HelpCommand {

// The help viewer on the help file: "WinHelp.exe", one blank and the path exactly as it is
// (no quotes, even when it holds blanks).
platform::CommandLine commandLine(const QString& helpFilePath);

// Starts the viewer without waiting for it. When it cannot be started at all the user is told
// so; nothing else is looked at.
void run(const QString& helpFilePath);

} // namespace HelpCommand
