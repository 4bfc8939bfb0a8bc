#pragma once

#include "ui/Programs.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

// How the program's help is shown on this host. Where WinHelp runs, the viewer is started on
// PkrHelp.hlp beside the program. Elsewhere there is no WinHelp: our own HTML document opens in
// the desktop's browser or in the program's help window, found beside the program (the build tree) or in the installed
// share folder, both relative to the program's own folder so that a moved installation still finds it.
struct HelpHost {
    enum class Viewer { WinHelp, Desktop };

    Viewer viewer;
    QString fileName;
    // Where the help is looked for, in this order, relative to the program's folder.
    QStringList foldersFromProgram;

    // Those folders for a program in programFolder, absolute and in the folder list's form.
    QStringList folders(const QString& programFolder) const;
    // The help file in the first of those folders that holds it; the bare file name when none
    // does.
    QString locate(const QString& programFolder) const;

    static HelpHost winHelp();
    static HelpHost desktop();

    // The host the program runs on. Tests put the other one in its place to run its rules here.
    static HelpHost current();
    static void useForTests(const HelpHost& host);
    static void useThisHost();
};

namespace HelpCommand {

// The help viewer on the help file: "WinHelp.exe", one blank and the path exactly as it is
// (no quotes, even when it holds blanks).
ProgramCommand viewerCommand(const QString& helpFilePath);

// Shows the help the way this host can. Where WinHelp runs, the viewer is started on the help
// file without waiting for it. Elsewhere the help document opens in the desktop's browser, or,
// where the desktop has none, is handed to showInProgram; when it was not found, the user is
// told where it was looked for.
void run(const QString& helpFilePath, const std::function<void(const QString& document)>& showInProgram);

} // namespace HelpCommand

} // namespace ui
