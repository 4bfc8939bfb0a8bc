#pragma once

#include "system/Application.h"
#include "ui/Form.h"
#include "ui/FormHandle.h"
#include "ui/MessageBox.h"
#include "ui/ModalSeam.h"
#include "ui/SaveDialog.h"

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
        ui::MessageBoxSeam::start();
        ui::ModalSeam::start();
        ui::SaveDialogSeam::start();
        sys::Application::setEndHandler([this] { ++ends; });
    }

    ~WindowTest()
    {
        const QList<ui::Form*> forms = ui::Form::openForms();
        for (ui::Form* form : forms)
            form->closeByProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sys::Application::setEndHandler({});
        ui::ModalSeam::stop();
        ui::SaveDialogSeam::stop();
        ui::MessageBoxSeam::stop();
    }

    WindowTest(const WindowTest&) = delete;
    WindowTest& operator=(const WindowTest&) = delete;

    int ends = 0;
};

// The window of type W open now, or null.
template <typename W> W* openWindow() { return ui::openForm<W>(); }

// Focus changes are delivered only inside the active window.
inline void activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
}
