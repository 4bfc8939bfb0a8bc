#include "windows/Forms.h"

#include "windows/frmAbout.h"
#include "windows/GetIcon.h"
#include "windows/SelectDirForm.h"
#include "windows/PrevewForm.h"
#include "windows/MainForm.h"
#include "platform/FormHandle.h"
#include "windows/Root_Folder_Select_Form.h"

namespace Forms {

namespace {
platform::FormHandle<MainForm> mainHandle;
platform::FormHandle<Root_Folder_Select_Form> rootHandle;
platform::FormHandle<PrevewForm> previewHandle;
platform::FormHandle<SelectDirForm> chooserHandle;
platform::FormHandle<frmAbout> aboutHandle;
platform::FormHandle<GetIcon> getIconHandle;
} // namespace

MainForm& mainForm() { return mainHandle.get(); }
bool mainFormExists() { return mainHandle.exists(); }
bool mainFormShowing() { return mainHandle.isShowing(); }

Root_Folder_Select_Form& rootFolderSelectForm() { return rootHandle.get(); }
bool rootFolderSelectFormShowing() { return rootHandle.isShowing(); }

PrevewForm& prevewForm() { return previewHandle.get(); }
bool prevewFormExists() { return previewHandle.exists(); }

SelectDirForm& selectDirForm() { return chooserHandle.get(); }
bool selectDirFormExists() { return chooserHandle.exists(); }

frmAbout& aboutForm() { return aboutHandle.get(); }
bool aboutFormExists() { return aboutHandle.exists(); }

GetIcon& getIcon() { return getIconHandle.get(); }

} // namespace Forms
