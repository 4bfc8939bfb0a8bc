/*
 * While the seam is started, windowShown pairs each window shown modal with the next queued
 * handler and posts it to that window, so it runs once the window's exec loop processes events.
 * SeamState counts windows shown with no handler (unexpected) and windows a handler did not close
 * (leftOpen); start and stop both reset it.
 */
#include "ui/ModalSeam.h"

#include "ui/Form.h"

#include <QMetaObject>
#include <QPointer>

namespace ui {

namespace {
struct SeamState {
    bool active = false;
    QList<ModalSeam::Handler> handlers;
    int unexpected = 0;
    int leftOpen = 0;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}
} // namespace

void ModalSeam::start()
{
    seam() = SeamState{};
    seam().active = true;
}

void ModalSeam::stop() { seam() = SeamState{}; }

bool ModalSeam::active() { return seam().active; }

void ModalSeam::queue(Handler handler) { seam().handlers.append(std::move(handler)); }

int ModalSeam::unexpected() { return seam().unexpected; }

int ModalSeam::leftOpen() { return seam().leftOpen; }

int ModalSeam::pending() { return int(seam().handlers.size()); }

void ModalSeam::windowShown(Form* form)
{
    if (!seam().active)
        return;
    // An empty handler marks a window that no test expected; it is still closed below.
    Handler handler;
    if (!seam().handlers.isEmpty())
        handler = seam().handlers.takeFirst();
    else
        ++seam().unexpected;
    // Runs inside the window's own loop, as a user's action would.
    QPointer<Form> guard(form);
    // The call is posted with form as its context, and guard turns null if the window is deleted
    // before the call or during the handler.
    QMetaObject::invokeMethod(
        form,
        [guard, handler] {
            if (guard && handler)
                handler(*guard);
            // A window the handler left open is closed, so the opener always resumes.
            if (guard && !guard->isClosed()) {
                // Only a window that had a handler counts as left open; one without a handler was
                // already counted as unexpected.
                if (handler)
                    ++seam().leftOpen;
                guard->reject();
            }
        },
        Qt::QueuedConnection);
}

} // namespace ui
