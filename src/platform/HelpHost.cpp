#include "platform/HelpHost.h"

#include "platform/HostPaths.h"

#include <optional>

namespace platform {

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

} // namespace platform
