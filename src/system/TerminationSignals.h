#pragma once

#include <functional>

namespace sys {

// Has SIGTERM, SIGINT and SIGHUP call handler on the event loop's thread instead of ending the
// program at once, so that work under way can stop and clean up first. Needs the application
// object.
void onTerminationSignals(std::function<void()> handler);

} // namespace sys
