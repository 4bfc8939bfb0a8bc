#pragma once

#include "system/Result.h"

#include <QString>

namespace sys {

// A failure as a window's message shows it: the old runtime's error number and its Japanese text.
struct Failure {
    int number = 0;
    QString description;

    bool isFailure() const { return number != 0; }
};

// The number and text a message shows for fault.
Failure failureOf(Fault fault);

// No failure for a result that succeeded, else its fault's.
template <class T> Failure failureOf(const Result<T>& result)
{
    return result.ok() ? Failure{} : failureOf(result.fault());
}

// The fault that a C library errno value stands for.
Fault faultFromErrno(int err);

} // namespace sys
