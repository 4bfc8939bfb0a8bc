#pragma once

#include "platform/Label.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>

namespace platform {
class Form;
}

// The state the windows share for the whole run.
struct SharedState {
    QString RootFolder;
    // "True" autoplay, "OpenShell" a shortcut entry, "False" the icon.
    QString ChooserMode;
    QPointer<platform::Label> TargetLabel;
    QPointer<QLineEdit> TargetNameBox;
    QPointer<platform::Label> FolderMarker;
};

namespace Module1 {

SharedState& state();

// Closes every other window of the program, then caller, then ends the program.
void CloseAllAndEnd(platform::Form& caller);

// Opens the first window. Every run starts from an empty shared state.
void Start();

} // namespace Module1
