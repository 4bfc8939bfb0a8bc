/*
 * Forwards the queries about the main form and the root-folder selection form to two file-wide
 * handles, one per form, so every caller goes through the same handle.
 */
#include "shell/Forms.h"

#include "editor/MainForm.h"
#include "platform/FormHandle.h"
#include "shell/Root_Folder_Select_Form.h"

namespace Forms {

namespace {
platform::FormHandle<MainForm> mainHandle;
platform::FormHandle<Root_Folder_Select_Form> rootHandle;
} // namespace

MainForm& mainForm() { return mainHandle.get(); }
bool mainFormExists() { return mainHandle.exists(); }
bool mainFormShowing() { return mainHandle.isShowing(); }

Root_Folder_Select_Form& rootFolderSelectForm() { return rootHandle.get(); }
bool rootFolderSelectFormShowing() { return rootHandle.isShowing(); }

} // namespace Forms
