#pragma once

#include <QList>

#include <functional>

namespace ui {

class Form;

// Lets tests act in a modal window while its loop runs: each queued handler is given the next
// window shown modal, from inside that window's exec(). Once started, a modal window still open
// after its handler (or with no handler queued) is rejected and counted, so a test can never
// hang on it.
class ModalSeam {
public:
    using Handler = std::function<void(Form&)>;

    static void start();
    static void stop();
    static bool active();
    static void queue(Handler handler);
    static int unexpected();
    static int leftOpen();
    static int pending();

    // Called by a window as it is shown modal; its handler runs once the window's loop does.
    static void windowShown(Form* form);
};

} // namespace ui
