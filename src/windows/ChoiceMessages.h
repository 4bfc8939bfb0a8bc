#pragma once

#include <QString>

// The messages of the windows that choose a folder or file, where more than one says them.

// The root folder is gone: what the write, the read, the choosers and the check say.
QString rootFolderNotFoundMessage(const QString& root);

// A typed or listed folder that is not there (or not an ordinary folder).
void reportFolderNotFound(const QString& folder);

// A file that is no longer there.
void reportFileNotFound(const QString& file);
