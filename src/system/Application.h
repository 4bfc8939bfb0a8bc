#pragma once

#include <QString>

#include <functional>

namespace sys {

// What the program knows of itself, and the one way it ends.
namespace Application {

QString title();    // "ポコリン(PKR)"
QString iconPath(); // the program's icon, among the built-in resources
QString folder();   // the folder that holds the executable, in the folder list's form
int versionMajor();
int versionMinor();
int versionRevision();

// Ends the program at once; nothing is saved. Tests replace the ending to observe it.
void end();
void setEndHandler(std::function<void()> handler);

} // namespace Application
} // namespace sys
