#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// How the program's help is shown on this host. Where WinHelp runs, the viewer is started on
// PkrHelp.hlp beside the program. Elsewhere there is no WinHelp: our own HTML document opens in
// the desktop's viewer, found beside the program (the build tree) or in the installed share
// folder, both relative to the program's own folder so that a moved installation still finds it.
struct HelpHost {
    enum class Viewer { WinHelp, Desktop };

    Viewer viewer;
    QString fileName;
    // Where the help is looked for, in this order, relative to the program's folder.
    QStringList foldersFromProgram;

    // Those folders for a program in programFolder, absolute and in the folder list's form.
    QStringList folders(const QString& programFolder) const;

    static HelpHost winHelp();
    static HelpHost desktop();

    // The host the program runs on. Tests put the other one in its place to run its rules here.
    static HelpHost current();
    static void useForTests(const HelpHost& host);
    static void useThisHost();
};

} // namespace platform
