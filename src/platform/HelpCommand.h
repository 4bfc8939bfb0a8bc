#pragma once

#include "platform/Programs.h"

#include <QString>

namespace HelpCommand {

// The help viewer on the help file: "WinHelp.exe", one blank and the path exactly as it is
// (no quotes, even when it holds blanks).
platform::CommandLine commandLine(const QString& helpFilePath);

// Shows the help the way this host can. Where WinHelp runs, the viewer is started on the help
// file without waiting for it. Elsewhere the help document opens in the desktop's viewer; when
// it was not found, or no viewer starts, the user is told where it is or was looked for.
void run(const QString& helpFilePath);

} // namespace HelpCommand
