#pragma once

#include "app/CommandLine.h"

#include <cstdio>

// The command line's disc commands, which open no window.

// pkr --check FOLDER: the findings on standard output, one a line (level, path and problem,
// separated by tabs), or one line saying there are none; the exit code 0 for none, 1 for any
// error, 3 for notices only. A folder that is not one ends with 2 and a message on standard
// error. The lines go to out as they are made, or into command's output where out is none.
void runDiscCheck(CommandLine& command, std::FILE* out = nullptr);

// pkr --image FILE.iso [--label LABEL] FOLDER: checks the folder as a disc's root, makes the
// image with xorriso, reads its Joliet tree back and confirms that the Autorun.inf and every
// target it names are there under their names and sizes. Progress goes to standard error as it
// comes; the result is left in command, whose exit code is 0 only for an image that verified.
// Needs an application object (xorriso runs as a child process), but no window system.
void runDiscImage(CommandLine& command);

// pkr --burn DEVICE [...] FOLDER: checks the folder, burns it to the disc in DEVICE with xorriso,
// reads the session's MD5 and the Joliet tree back and ejects the disc. Findings and progress go
// to standard error; the exit code is 0 only for a disc burnt (or a test write passed) and
// verified, 1 for a failure, 2 for a mistake, 4 where there is no drive or no disc.
void runDiscBurn(CommandLine& command);

// pkr --drives: one line a drive, its device, its model and what its medium holds; 4 and why
// where there is none.
void runDriveList(CommandLine& command);
