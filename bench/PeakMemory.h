#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The process's peak resident memory so far (VmHWM), in KiB; 0 when the kernel does not say.
inline long peakResidentKib()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            long kib = 0;
            std::istringstream(line.substr(6)) >> kib;
            return kib;
        }
    }
    return 0;
}
