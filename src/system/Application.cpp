/*
 * Answers the program's fixed facts: its title, its icon resource, the executable's folder and its
 * version. It also ends the program, through a replaceable end handler when one is set.
 */
#include "system/Application.h"

#include "system/HostPaths.h"

#include <QCoreApplication>

namespace sys::Application {

namespace {
std::function<void()>& endHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

QString title() { return QStringLiteral("ポコリン(PKR)"); }

QString iconPath() { return QStringLiteral(":/assets/pkr.png"); }

QString folder() { return HostPaths::folderListForm(QCoreApplication::applicationDirPath()); }

int versionMajor() { return PKR_VERSION_MAJOR; }
int versionMinor() { return PKR_VERSION_MINOR; }
int versionRevision() { return PKR_VERSION_PATCH; }

void end()
{
    // A set handler takes the place of quitting entirely, and the event loop is not told to exit.
    if (endHandler()) {
        endHandler()();
        return;
    }
    // exit() also leaves every nested modal loop, so no window's handler runs on.
    QCoreApplication::exit(0);
}

// Passing an empty function brings the real ending back.
void setEndHandler(std::function<void()> handler) { endHandler() = std::move(handler); }

} // namespace sys::Application
