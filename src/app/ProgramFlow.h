#pragma once

#include <QString>

class MainWindow;

namespace ui {
class Form;
}

// The flow between the windows: which window opens when, and what its result does next. The
// only place that knows every window.
namespace ProgramFlow {

// Opens the root folder window as the program's first and only window. A folder given (from
// the command line) is offered there as if the user had typed it.
void start(const QString& folder = QString());

// The main window, created hidden (its load step run) on first use; it lives until the end.
MainWindow& mainWindow();
bool mainWindowShowing();

// Closes every other window of the program, then caller, then ends the program.
void closeAllAndEnd(ui::Form& caller);

// Waits for the disc jobs still running (cancelled as the program ends) to clean up.
void waitForJobs();

} // namespace ProgramFlow
