/*
 * Each accessor forwards to one file-local handle: the reference getters call get(), and the query
 * functions call exists() or isShowing() on that same handle, so a window's queries and its getter
 * always refer to one instance. Not every window has each query: the root folder window has only a
 * showing check, and the index chooser has only its getter.
 */
#include "windows/Forms.h"

#include "windows/AboutBox.h"
#include "windows/IconIndexChooser.h"
#include "windows/FileChooser.h"
#include "windows/PreviewWindow.h"
#include "windows/MainWindow.h"
#include "platform/FormHandle.h"
#include "windows/RootFolderWindow.h"

namespace Forms {

namespace {
platform::FormHandle<MainWindow> mainHandle;
platform::FormHandle<RootFolderWindow> rootHandle;
platform::FormHandle<PreviewWindow> previewHandle;
platform::FormHandle<FileChooser> chooserHandle;
platform::FormHandle<AboutBox> aboutHandle;
// The index chooser's handle is reached through getIcon(), which has no existence check of its
// own.
platform::FormHandle<IconIndexChooser> getIconHandle;
} // namespace

MainWindow& mainForm() { return mainHandle.get(); }
bool mainFormExists() { return mainHandle.exists(); }
bool mainFormShowing() { return mainHandle.isShowing(); }

RootFolderWindow& rootFolderSelectForm() { return rootHandle.get(); }
bool rootFolderSelectFormShowing() { return rootHandle.isShowing(); }

PreviewWindow& prevewForm() { return previewHandle.get(); }
bool prevewFormExists() { return previewHandle.exists(); }

FileChooser& selectDirForm() { return chooserHandle.get(); }
bool selectDirFormExists() { return chooserHandle.exists(); }

AboutBox& aboutForm() { return aboutHandle.get(); }
bool aboutFormExists() { return aboutHandle.exists(); }

IconIndexChooser& getIcon() { return getIconHandle.get(); }

} // namespace Forms
