#pragma once

#include <QtGlobal>

#include <optional>

namespace sys::DriveSectors {

// A disc read in its drive by the drive's own commands (READ CAPACITY and READ(10), through the
// kernel's SCSI pass-through): after a burn the kernel may go on sizing the block device as the
// blank disc it was, and reads nothing past that.

constexpr qint64 BlockBytes = 2048;

// The blocks the disc in the drive open as fd holds; nothing where the drive does not answer.
std::optional<qint64> capacityBlocks(int fd);

// count blocks from block lba into into (count × 2048 bytes).
bool read(int fd, qint64 lba, qint64 count, char* into);

} // namespace sys::DriveSectors
