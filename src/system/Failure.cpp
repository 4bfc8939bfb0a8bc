/*
 * Maps faults to the old runtime's error numbers and Japanese messages, and errno values to
 * faults; together they turn a failing system call into what a message window shows.
 */
#include "system/Failure.h"

#include <cerrno>

namespace sys {

Failure failureOf(Fault fault)
{
    switch (fault) {
    case Fault::TooLarge:
        // The old runtime ran out of memory on a file it could not hold.
        return {7, QStringLiteral("メモリが不足しています。")};
    case Fault::InvalidLine:
        return {5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。")};
    case Fault::NotOpen:
        return {52, QStringLiteral("ファイルが開かれていません。")};
    case Fault::DeviceIo:
        return {57, QStringLiteral("デバイスの入出力エラーです。")};
    case Fault::DiskFull:
        return {61, QStringLiteral("ディスクの空き領域が不足しています。")};
    case Fault::DeviceUnavailable:
        return {68, QStringLiteral("デバイスが準備されていません。")};
    case Fault::PermissionDenied:
        return {70, QStringLiteral("書き込みが許可されていません。")};
    case Fault::NotFound:
        return {76, QStringLiteral("パスが見つかりません。")};
    // These faults share number 75 with the final return.
    case Fault::NotRegular:
    case Fault::IsFolder:
    case Fault::NotAFolder:
    case Fault::Other:
        break;
    }
    return {75, QStringLiteral("パス名またはファイル名にアクセスできません。")};
}

Fault faultFromErrno(int err)
{
    // ENOENT and ENOTDIR both count as a missing path, and EBADF as a file not open (52); any
    // errno not listed becomes Other, which shows as 75.
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return Fault::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return Fault::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return Fault::DiskFull;
    case EIO:
        return Fault::DeviceIo;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return Fault::DeviceUnavailable;
    case EBADF:
        return Fault::NotOpen;
    case EISDIR:
        return Fault::IsFolder;
    default:
        return Fault::Other;
    }
}

} // namespace sys
