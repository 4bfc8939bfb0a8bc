#pragma once

#include "app/CommandLine.h"

// pkr --image FILE.iso [--label LABEL] FOLDER: checks the folder as a disc's root, makes the
// image with xorriso, reads its Joliet tree back and confirms that the Autorun.inf and every
// target it names are there under their names and sizes. Progress goes to standard error as it
// comes; the result is left in command, whose exit code is 0 only for an image that verified.
// Needs an application object (xorriso runs as a child process), but no window system.
void runDiscImage(CommandLine& command);
