#pragma once

#include <fstream>
#include <sstream>
#include <string>

// A figure of /proc/self/status in KiB, field being its name with the colon ("VmHWM:"); 0 when
// the kernel does not say.
inline long processStatusKib(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            long kib = 0;
            std::istringstream(line.substr(field.size())) >> kib;
            return kib;
        }
    }
    return 0;
}

// The process's peak resident memory so far (VmHWM), in KiB.
inline long peakResidentKib() { return processStatusKib("VmHWM:"); }

// The process's private memory resident now (RssAnon): heap, stacks and other anonymous pages,
// without the file-backed pages of its program, libraries and fonts, which the system shares
// and can drop and read again.
inline long privateResidentKib() { return processStatusKib("RssAnon:"); }
