#pragma once

#include <functional>

namespace sys {

// The signals that end a program unless it catches them: HUP (the terminal went away), INT
// (Ctrl+C), QUIT, TERM (a logout, kill) and PIPE (a reader of our output went away). Caught,
// they cancel every job at its next look (see CancelToken) instead of ending the program at
// once, so that work under way stops and cleans up first; a write to a closed pipe then fails
// with EPIPE rather than killing the program.
void catchTerminationSignals();

// True once one of those signals arrived.
bool terminationRequested();

// Also has handler called on the event loop's thread when one arrives. Needs the application
// object.
void onTerminationSignals(std::function<void()> handler);

} // namespace sys
