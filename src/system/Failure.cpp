#include "system/Failure.h"

#include <cerrno>

namespace sys {

Failure failureOf(int number)
{
    using namespace FailureNumber;
    switch (number) {
    case 0:
        return {};
    case OutOfMemory:
        return {number, QStringLiteral("メモリが不足しています。")};
    case FileNotOpen:
        return {number, QStringLiteral("ファイルが開かれていません。")};
    case FileNotFound:
        return {number, QStringLiteral("ファイルが見つかりません。")};
    case DeviceIo:
        return {number, QStringLiteral("デバイスの入出力エラーです。")};
    case DiskFull:
        return {number, QStringLiteral("ディスクの空き領域が不足しています。")};
    case DeviceUnavailable:
        return {number, QStringLiteral("デバイスが準備されていません。")};
    case PermissionDenied:
        return {number, QStringLiteral("書き込みが許可されていません。")};
    case PathFileAccess:
        return {number, QStringLiteral("パス名またはファイル名にアクセスできません。")};
    case PathNotFound:
        return {number, QStringLiteral("パスが見つかりません。")};
    default:
        return {number, QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。")};
    }
}

Failure failureFromErrno(int err)
{
    using namespace FailureNumber;
    switch (err) {
    case 0:
        return {};
    case ENOENT:
        return failureOf(PathNotFound);
    case ENOTDIR:
        return failureOf(PathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
        return failureOf(PermissionDenied);
    case ENOSPC:
    case EDQUOT:
        return failureOf(DiskFull);
    case EIO:
        return failureOf(DeviceIo);
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return failureOf(DeviceUnavailable);
    case EBADF:
        return failureOf(FileNotOpen);
    default:
        return failureOf(PathFileAccess);
    }
}

} // namespace sys
