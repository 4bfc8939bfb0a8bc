#include "platform/HelpCommand.h"

#include "platform/Application.h"
#include "platform/HelpHost.h"
#include "platform/MessageBox.h"

#include <QFileInfo>

namespace HelpCommand {

namespace {

void startWinHelp(const QString& helpFilePath)
{
    const platform::CommandLine command = commandLine(helpFilePath);
    if (platform::Programs::start(command))
        return;
    platform::MsgBox(QStringLiteral("ヘルプを表示できませんでした。\r\n"
                                    "ヘルプビューア「%1」を起動できません。")
                         .arg(command.program),
                     platform::MsgStyle::Exclamation);
}

void openDocument(const QString& helpFilePath, const platform::HelpHost& host)
{
    // The bare name means it was found in none of its folders at load; it may also have gone since.
    const QFileInfo document(helpFilePath);
    if (!document.isAbsolute() || !document.isFile()) {
        platform::MsgBox(
            QStringLiteral("ヘルプを表示できませんでした。\r\n"
                           "ヘルプ文書「%1」が次の場所に見つかりません。\r\n%2")
                .arg(host.fileName, host.folders(platform::Application::folder()).join(QStringLiteral("\r\n"))),
            platform::MsgStyle::Exclamation);
        return;
    }
    if (platform::Programs::openFile(helpFilePath))
        return;
    platform::MsgBox(QStringLiteral("ヘルプを表示するプログラムが見つかりませんでした。\r\n"
                                    "ヘルプ文書はここにあります。ブラウザなどで開いて下さい。\r\n%1")
                         .arg(helpFilePath),
                     platform::MsgStyle::Exclamation);
}

} // namespace

platform::CommandLine commandLine(const QString& helpFilePath)
{
    // The path goes over as one argument, so a folder with blanks in its name stays whole.
    return {QStringLiteral("WinHelp.exe"), {helpFilePath}};
}

void run(const QString& helpFilePath)
{
    const platform::HelpHost host = platform::HelpHost::current();
    if (host.viewer == platform::HelpHost::Viewer::WinHelp)
        startWinHelp(helpFilePath);
    else
        openDocument(helpFilePath, host);
}

} // namespace HelpCommand
