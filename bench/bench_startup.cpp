// The program from start-up to its first painted window, for bench/driver.py. It does what
// src/app/main.cpp does, with one event filter added that prints
//     painted <window's object name> <peak resident KiB> <private resident KiB>
// once the window is painted, and quits. With the argument "memory" it accepts the working
// folder as root in the first window and goes on to MainWindow, as the tests do, and prints
// that line for MainWindow instead.
#include "FirstPaint.h"
#include "app/ApplicationSetup.h"
#include "app/ProgramFlow.h"
#include "windows/MainWindow.h"
#include "windows/RootFolderWindow.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

#include <cstring>

namespace {

// Accepts root in the first window, as a user does who types it and presses OK.
void acceptRoot(QWidget& first, const QString& root)
{
    static_cast<RootFolderWindow&>(first).offer(root);
    first.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
}

} // namespace

int main(int argc, char* argv[])
{
    const bool toMainWindow = argc > 1 && std::strcmp(argv[1], "memory") == 0;
    QApplication app(argc, argv);
    setUpApplication();

    // The main window then shows the working folder's path, as the same-content baseline's does.
    FirstPaint rootPainted(
        [](QWidget& w) { return qobject_cast<RootFolderWindow*>(&w) != nullptr; },
        [&](QWidget& w) { toMainWindow ? acceptRoot(w, QDir::currentPath()) : reportPaintedAndQuit(w); });
    FirstPaint mainPainted([](QWidget& w) { return qobject_cast<MainWindow*>(&w) != nullptr; }, reportPaintedAndQuit);

    ProgramFlow::start();
    return QApplication::exec();
}
