#pragma once

#include "system/Failure.h"

#include <QByteArray>
#include <QString>

namespace sys {

// The whole of a regular file of at most limit bytes. Never waits on the file: a pipe, a device
// or a folder is refused (failure 75), and a larger file gives failure 7 (out of memory).
Failure readRegularFile(const QString& path, qint64 limit, QByteArray& bytes);

} // namespace sys
