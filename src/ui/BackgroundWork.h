#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>

namespace ui {

// Runs work on a thread of the program's pool, so that the windows stay responsive; under the
// seam the work is held until a test runs it.
void runInBackground(std::function<void()> work);

// Waits until all work handed over has ended: before the program ends, so that work that was
// cancelled cleans up first.
void waitForBackgroundWork();

// Runs call on the windows' thread once the events posted before it are delivered: how work in
// the background reports back without touching a widget itself.
template <typename Call> void runOnWindowThread(Call call)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

// Lets tests decide when work handed to runInBackground runs: on the test's own thread, to its
// end, so that nothing has to wait for another thread.
class BackgroundSeam {
public:
    static void start(); // from now on work is held
    static void stop();  // work still held is dropped unrun
    static bool active();
    static int held();
    // Runs the work held longest; false when none is held.
    static bool runNext();
};

} // namespace ui
