#include "ui/Help.h"

#include "system/Application.h"
#include "system/HostPaths.h"
#include "ui/MessageBox.h"

#include <QDir>

#include <optional>

using namespace sys;

namespace ui {

namespace {
std::optional<HelpHost>& replacement()
{
    static std::optional<HelpHost> host;
    return host;
}
} // namespace

QStringList HelpHost::folders(const QString& programFolder) const
{
    QStringList result;
    for (const QString& relative : foldersFromProgram)
        result.append(HostPaths::folderListForm(HostPaths::join(programFolder, relative)));
    return result;
}

QString HelpHost::locate(const QString& programFolder) const
{
    for (const QString& folder : folders(programFolder)) {
        // Hidden and read-only files count; a folder of that name does not.
        const QString path = HostPaths::join(folder, fileName);
        if (HostPaths::entryOf(path).isNoFolder())
            return path;
    }
    return fileName;
}

HelpHost HelpHost::winHelp() { return {Viewer::WinHelp, QStringLiteral("PkrHelp.hlp"), {QStringLiteral(".")}}; }

HelpHost HelpHost::desktop()
{
    // PKR_HELP_FROM_PROGRAM is the install rules' own path from the program's folder to the
    // help's, so the installed program and the installed document cannot drift apart.
    return {
        Viewer::Desktop, QStringLiteral("PkrHelp.html"), {QStringLiteral("."), QStringLiteral(PKR_HELP_FROM_PROGRAM)}};
}

HelpHost HelpHost::current()
{
    if (replacement())
        return *replacement();
#ifdef Q_OS_WIN
    return winHelp();
#else
    return desktop();
#endif
}

void HelpHost::useForTests(const HelpHost& host) { replacement() = host; }

void HelpHost::useThisHost() { replacement().reset(); }

namespace HelpCommand {

namespace {

void startWinHelp(const QString& helpFilePath)
{
    const ProgramCommand command = viewerCommand(helpFilePath);
    if (Programs::start(command))
        return;
    MsgBox(QStringLiteral("ヘルプを表示できませんでした。\r\n"
                          "ヘルプビューア「%1」を起動できません。")
               .arg(command.program),
           MsgStyle::Exclamation);
}

void openDocument(const QString& helpFilePath, const HelpHost& host,
                  const std::function<void(const QString&)>& showInProgram)
{
    // The bare name means it was found in none of its folders at load; it may also have gone since.
    if (QDir::isRelativePath(helpFilePath) || HostPaths::entryTypeOf(helpFilePath) != HostPaths::EntryType::File) {
        MsgBox(QStringLiteral("ヘルプを表示できませんでした。\r\n"
                              "ヘルプ文書「%1」が次の場所に見つかりません。\r\n%2")
                   .arg(host.fileName, host.folders(Application::folder()).join(QStringLiteral("\r\n"))),
               MsgStyle::Exclamation | MsgStyle::SelectableText);
        return;
    }
    // A desktop without a browser (a virtual display) still has our own window.
    if (!Programs::openFile(helpFilePath))
        showInProgram(helpFilePath);
}

} // namespace

ProgramCommand viewerCommand(const QString& helpFilePath)
{
    // The path goes over as one argument, so a folder with blanks in its name stays whole.
    return {QStringLiteral("WinHelp.exe"), {helpFilePath}};
}

void run(const QString& helpFilePath, const std::function<void(const QString&)>& showInProgram)
{
    const HelpHost host = HelpHost::current();
    if (host.viewer == HelpHost::Viewer::WinHelp)
        startWinHelp(helpFilePath);
    else
        openDocument(helpFilePath, host, showInProgram);
}

} // namespace HelpCommand

} // namespace ui
