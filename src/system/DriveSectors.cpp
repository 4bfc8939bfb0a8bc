/*
 * Issues SCSI commands through the SG_IO ioctl. READ CAPACITY (10) gives the last block address
 * and the block length, and READ (10) fetches blocks in runs of at most 32 into consecutive
 * 2048-byte slots of the caller's buffer.
 */
#include "system/DriveSectors.h"

#include <scsi/sg.h>
#include <sys/ioctl.h>

#include <cstring>

namespace sys::DriveSectors {

namespace {

constexpr unsigned TimeoutMs = 60000;

// Sends command (6 to 16 bytes) and reads its answer into data; true where the drive took it.
bool ask(int fd, unsigned char* command, unsigned char commandLength, void* data, unsigned dataLength)
{
    unsigned char sense[32] = {};
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.dxfer_direction = SG_DXFER_FROM_DEV;
    io.cmd_len = commandLength;
    io.cmdp = command;
    io.dxferp = data;
    io.dxfer_len = dataLength;
    io.sbp = sense;
    io.mx_sb_len = sizeof sense;
    io.timeout = TimeoutMs;
    // Succeeds only when the ioctl and the SCSI, host and driver statuses are all zero; the sense
    // data is gathered but not inspected.
    return ::ioctl(fd, SG_IO, &io) == 0 && io.status == 0 && io.host_status == 0 && io.driver_status == 0;
}

} // namespace

std::optional<qint64> capacityBlocks(int fd)
{
    unsigned char command[10] = {0x25}; // READ CAPACITY (10)
    unsigned char answer[8] = {};
    if (!ask(fd, command, sizeof command, answer, sizeof answer))
        return std::nullopt;
    // Both answer fields are big-endian; a last block of 0x0003FFFF means 262144 blocks.
    const quint32 lastBlock = quint32(answer[0]) << 24 | quint32(answer[1]) << 16 | quint32(answer[2]) << 8 | answer[3];
    const quint32 blockLength = quint32(answer[4]) << 24 | quint32(answer[5]) << 16 | quint32(answer[6]) << 8 | answer[7];
    // Any block size other than 2048 is treated as no answer.
    if (blockLength != BlockBytes)
        return std::nullopt;
    return qint64(lastBlock) + 1;
}

bool read(int fd, qint64 lba, qint64 count, char* into)
{
    // At most 32 blocks a command, well within what every drive and the pass-through take.
    constexpr qint64 Chunk = 32;
    for (qint64 done = 0; done < count; done += Chunk) {
        const qint64 blocks = std::min(Chunk, count - done);
        const qint64 at = lba + done;
        // READ (10) carries a 32-bit address, so a block outside 0..0xFFFFFFFF stops the read.
        if (at < 0 || at > 0xffffffffLL)
            return false;
        // Address in bytes 2 to 5 and block count in bytes 7 to 8, both big-endian.
        unsigned char command[10] = {0x28, 0, // READ (10)
                                     static_cast<unsigned char>(at >> 24), static_cast<unsigned char>(at >> 16),
                                     static_cast<unsigned char>(at >> 8), static_cast<unsigned char>(at),
                                     0, static_cast<unsigned char>(blocks >> 8), static_cast<unsigned char>(blocks), 0};
        // For count 70 this reads 32, 32 and 6 blocks at buffer offsets 0, 65536 and 131072; the
        // first failing command ends the read, and the blocks before it stay written.
        if (!ask(fd, command, sizeof command, into + done * BlockBytes, unsigned(blocks * BlockBytes)))
            return false;
    }
    return true;
}

} // namespace sys::DriveSectors
