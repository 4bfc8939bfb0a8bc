#pragma once

#include <utility>
#include <variant>

namespace sys {

// Why a system call or a reader did not do what was asked. Only a window's message turns a
// fault into a number and a text (failureOf); inside, the kind is all that counts.
enum class Fault {
    NotFound,          // nothing at the path, or a part of the path is no folder
    PermissionDenied,  // refused by the permission bits or a read-only file system
    TooLarge,          // a file over the reader's limit
    NotRegular,        // a pipe, a device or a socket where a file is to be read
    IsFolder,          // a folder where a file is to be read or written
    NotAFolder,        // an entry that is no folder where a folder is to be opened
    DiskFull,          // no room left, or the quota used up
    DeviceIo,          // the device failed
    DeviceUnavailable, // no device or no medium
    NotOpen,           // a write with no file open
    InvalidLine,       // a line holding a line break or a character the file's code page lacks
    Other,             // anything else the system reports
};

// A value, or the fault that kept it from being had.
template <class T> class Result {
public:
    Result(T value)
        : m_outcome(std::in_place_index<0>, std::move(value))
    {
    }
    Result(Fault fault)
        : m_outcome(std::in_place_index<1>, fault)
    {
    }

    bool ok() const { return m_outcome.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(m_outcome); }
    T& value() { return std::get<0>(m_outcome); }
    Fault fault() const { return std::get<1>(m_outcome); }
    // The value, or fallback where there is none.
    T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }
    T valueOr(T fallback) && { return ok() ? std::move(value()) : std::move(fallback); }

private:
    std::variant<T, Fault> m_outcome;
};

// What a call that gives nothing back gives when it succeeds.
struct Done { };
using Status = Result<Done>;

} // namespace sys
