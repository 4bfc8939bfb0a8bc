#pragma once

#include <QString>

namespace sys {

// File attribute bits as the windows use them.
namespace Attr {
constexpr int Normal = 0;
constexpr int ReadOnly = 1;
constexpr int Hidden = 2;
constexpr int System = 4;
constexpr int Directory = 16;
} // namespace Attr

// The attributes of a path, or -1 when it does not exist. Hidden means a name beginning with a
// dot; read-only means the owner lacks the write bit (never access(): the tests run as root).
int fileAttributes(const QString& path);

// The name of path (its last component; "/" for the top folder) when it exists and its special
// attributes are all admitted by mask; empty text otherwise. The name is taken as it stands,
// never as a pattern. Directories are admitted by Attr::Directory whatever their write bit,
// since a folder without the write bit is still an ordinary folder here.
QString directoryQuery(const QString& path, int mask);

} // namespace sys
