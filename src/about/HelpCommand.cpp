#include "about/HelpCommand.h"

#include "platform/MessageBox.h"

namespace HelpCommand {

platform::CommandLine commandLine(const QString& helpFilePath)
{
    // The path goes over as one argument, so a folder with blanks in its name stays whole.
    return {QStringLiteral("WinHelp.exe"), {helpFilePath}};
}

void run(const QString& helpFilePath)
{
    const platform::CommandLine command = commandLine(helpFilePath);
    if (platform::Programs::start(command))
        return;
    platform::MsgBox(QStringLiteral("ヘルプを表示できませんでした。\r\n"
                                    "ヘルプビューア「%1」を起動できません。")
                         .arg(command.program),
                     platform::MsgStyle::Exclamation);
}

} // namespace HelpCommand
