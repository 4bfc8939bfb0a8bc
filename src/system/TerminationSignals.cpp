/*
 * Turns termination signals into a flag and, when asked, a call on the event loop. The handler
 * only sets an atomic flag and writes one byte to a non-blocking pipe. A QSocketNotifier on the
 * pipe's read end drains it and calls the handler on the event loop's thread. onTerminationSignals
 * makes the pipe before it installs the handlers.
 */
#include "system/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sys {

namespace {

std::atomic<bool> requested{false};
int signalPipe[2] = {-1, -1};

// All a signal handler may do: note it, and wake the event loop if one listens.
void noteSignal(int)
{
    requested.store(true);
    if (signalPipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    }
}

} // namespace

void catchTerminationSignals()
{
    // A store inside a signal handler is well defined only on a lock-free atomic.
    static_assert(std::atomic<bool>::is_always_lock_free);
    struct sigaction action { };
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls that a signal interrupts, instead of failing them with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE})
        ::sigaction(signal, &action, nullptr);
}

bool terminationRequested() { return requested.load(); }

void onTerminationSignals(std::function<void()> handler)
{
    // The pipe is made once; a later call adds another notifier on the same read end.
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        char bytes[16];
        // The loop reads until the pipe is empty, which the non-blocking read reports rather than
        // blocking, so several signals give one call.
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) { }
        handler();
    });
    catchTerminationSignals();
}

} // namespace sys
