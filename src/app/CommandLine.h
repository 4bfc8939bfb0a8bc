#pragma once

#include "ui/Help.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for: pkr [FOLDER], pkr --help, pkr --version, pkr --check FOLDER,
// pkr --image FILE [--label LABEL] FOLDER, pkr --burn DEVICE [--label LABEL] [--dummy]
// [--speed SPEED] [--close] [--no-eject] [--erase] FOLDER, pkr --drives.
struct CommandLine {
    QString program;             // the program's name, for messages
    QString folder;              // offered in the root folder window, as if typed there; or checked
    bool checkAsked = false;     // --check: folder is checked as a disc's root, and no window opens
    QByteArray folderBytes;      // folder as the terminal passed it: a name need not be valid UTF-8
    bool imageAsked = false;     // --image FILE: the disc image of folder is made there, and no window opens
    QString imagePath;           // FILE
    QByteArray imageBytes;       // FILE as the terminal passed it
    QString label;               // --label LABEL: the volume label; null for the folder's name
    bool burnAsked = false;      // --burn DEVICE: folder is burnt to the disc in DEVICE, and no window opens
    QString burnDevice;          // DEVICE: "/dev/sr0" or "stdio:PATH"
    bool testWrite = false;      // --dummy: the burn is simulated
    QString speed;               // --speed SPEED
    bool closeDisc = false;      // --close
    bool eject = true;           // --no-eject keeps the disc in
    bool eraseAllowed = false;   // --erase: a rewritable disc's data may be erased
    bool drivesAsked = false;    // --drives: the drives and their media are listed
    std::optional<int> exitCode; // set when the program ends at once (help, version, an error)
    bool helpAsked = false;      // the usage is printed; the caller adds where the help document is
    QString output;              // for standard output
    QString error;               // for standard error
};

// Reads arguments (the program's name first) as the terminal passed them. Needs no
// application object, so that --help and --version work where no window system is.
CommandLine parseCommandLine(const QList<QByteArray>& arguments);
// The same for arguments as text.
CommandLine parseCommandLine(const QStringList& arguments);

// A mistake on the command line, as command-line programs report one.
inline constexpr int UsageError = 2;
// No drive, or no disc in it, for --burn and --drives.
inline constexpr int NoDriveOrMedium = 4;

// The line that --help ends with: where the help document is, or where it was looked for.
QString helpDocumentLine(const ui::HelpHost& host, const QString& programFolder);

// The arguments as the terminal passed them.
QList<QByteArray> commandLineArguments(int argc, char* argv[]);
