#pragma once

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/FormHandle.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/SaveDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

// Puts the program's windows under test: message boxes, the save dialog and modal windows are
// answered through their seams, ending the program is counted instead of carried out, and
// every window left open is discarded afterwards so that each test starts like a new run.
class WindowTest {
public:
    WindowTest()
    {
        platform::MessageBoxSeam::start();
        platform::ModalSeam::start();
        platform::SaveDialogSeam::start();
        platform::Application::setEndHandler([this] { ++ends; });
    }

    ~WindowTest()
    {
        const QList<platform::Form*> forms = platform::Form::openForms();
        for (platform::Form* form : forms)
            form->closeByProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::Application::setEndHandler({});
        platform::ModalSeam::stop();
        platform::SaveDialogSeam::stop();
        platform::MessageBoxSeam::stop();
    }

    WindowTest(const WindowTest&) = delete;
    WindowTest& operator=(const WindowTest&) = delete;

    int ends = 0;
};

// The window of type W open now, or null.
template <typename W> W* openWindow() { return platform::openForm<W>(); }

// Focus changes are delivered only inside the active window.
inline void activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
}
