#pragma once

#include <QString>

namespace sys {

// A failure as the windows report it: a number and a Japanese description.
struct Failure {
    int number = 0;
    QString description;

    bool isFailure() const { return number != 0; }
};

namespace FailureNumber {
constexpr int OutOfMemory = 7;
constexpr int FileNotOpen = 52;
constexpr int FileNotFound = 53;
constexpr int DeviceIo = 57;
constexpr int DiskFull = 61;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
} // namespace FailureNumber

Failure failureOf(int number);
// The failure that a C library errno value stands for.
Failure failureFromErrno(int err);

} // namespace sys
