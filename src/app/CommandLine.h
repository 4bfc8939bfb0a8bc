#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for: pkr [FOLDER], pkr --help, pkr --version.
struct CommandLine {
    QString folder;              // offered in the root folder window, as if typed there
    std::optional<int> exitCode; // set when the program ends at once (help, version, an error)
    QString output;              // for standard output
    QString error;               // for standard error
};

// Reads arguments (the program's name first). Qt's parser, with the program's Japanese texts.
CommandLine parseCommandLine(const QStringList& arguments);
