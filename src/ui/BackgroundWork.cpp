/*
 * Hands work to the global thread pool or, while the seam is active, queues it for a test to run
 * one piece at a time on its own thread. The shared state is a single function-local static,
 * reached only through seam().
 */
#include "ui/BackgroundWork.h"

#include <QList>
#include <QThreadPool>

namespace ui {

namespace {
struct SeamState {
    bool active = false;
    QList<std::function<void()>> held;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}
} // namespace

void runInBackground(std::function<void()> work)
{
    // While the seam is active, nothing goes to the pool.
    if (seam().active) {
        seam().held.append(std::move(work));
        return;
    }
    QThreadPool::globalInstance()->start(std::move(work));
}

void waitForBackgroundWork() { QThreadPool::globalInstance()->waitForDone(); }

void BackgroundSeam::start()
{
    // Resetting first drops any work held from an earlier start.
    seam() = SeamState{};
    seam().active = true;
}

void BackgroundSeam::stop() { seam() = SeamState{}; }

bool BackgroundSeam::active() { return seam().active; }

int BackgroundSeam::held() { return int(seam().held.size()); }

bool BackgroundSeam::runNext()
{
    if (seam().held.isEmpty())
        return false;
    // Taken out first: the work may hand over more.
    const std::function<void()> work = seam().held.takeFirst();
    work();
    return true;
}

} // namespace ui
