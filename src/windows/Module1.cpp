/*
 * Holds the single shared state the windows use during a run. state() creates it on the first call
 * and returns that same object afterwards. Start resets it and opens the root folder window.
 * CloseAllAndEnd closes every other form, then the caller, then ends the application.
 */
#include "windows/Module1.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "windows/Forms.h"
#include "windows/RootFolderWindow.h"

namespace Module1 {

SharedState& state()
{
    static SharedState shared;
    return shared;
}

void CloseAllAndEnd(platform::Form& caller)
{
    // The open forms are read again on each pass because closing one changes the list. The loop
    // ends once the caller is the only form left.
    for (;;) {
        const QList<platform::Form*> forms = platform::Form::openForms();
        platform::Form* other = nullptr;
        for (platform::Form* form : forms) {
            if (form != &caller) {
                other = form;
                break;
            }
        }
        if (!other)
            break;
        if (!other->closeByProgram())
            break; // a window that will not close must not keep us looping
    }
    caller.closeByProgram();
    platform::Application::end();
}

void Start()
{
    state() = SharedState{};
    Forms::rootFolderSelectForm().showModeless();
}

} // namespace Module1
