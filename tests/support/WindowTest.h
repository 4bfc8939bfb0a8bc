#pragma once

#include "system/Application.h"
#include "ui/BackgroundWork.h"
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
        ui::BackgroundSeam::start();
        sys::Application::setEndHandler([this] { ++ends; });
    }

    ~WindowTest()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<ui::Form*>(window);
            if (form && !form->isClosed())
                form->reject();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sys::Application::setEndHandler({});
        ui::BackgroundSeam::stop();
        ui::ModalSeam::stop();
        ui::SaveDialogSeam::stop();
        ui::MessageBoxSeam::stop();
    }

    WindowTest(const WindowTest&) = delete;
    WindowTest& operator=(const WindowTest&) = delete;

    int ends = 0;
};

// The program's windows open now (shown or not, not yet closed), as Qt knows them.
inline QList<ui::Form*> openWindows()
{
    QList<ui::Form*> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<ui::Form*>(window);
        if (form && !form->isClosed())
            open << form;
    }
    return open;
}

// The window of type W open now (any one, if there are several), or null.
template <typename W> W* openWindow()
{
    for (ui::Form* form : openWindows()) {
        if (auto* window = qobject_cast<W*>(form))
            return window;
    }
    return nullptr;
}

// Focus changes are delivered only inside the active window.
inline void activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
}

// Runs the background work handed over so far to its end, and delivers what it posted back to
// the windows, as the program's event loop would.
inline void finishBackgroundWork()
{
    while (ui::BackgroundSeam::runNext()) { }
    QCoreApplication::sendPostedEvents();
}
