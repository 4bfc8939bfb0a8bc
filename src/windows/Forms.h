#pragma once

class AboutBox;
class MainWindow;
class PreviewWindow;
class RootFolderWindow;
class FileChooser;
class IconIndexChooser;

// Where every window of the program is reached: touching one creates it (hidden) and runs its
// load step; a closed window is created afresh on its next use.
namespace Forms {

MainWindow& mainForm();
bool mainFormExists();
bool mainFormShowing();

RootFolderWindow& rootFolderSelectForm();
bool rootFolderSelectFormShowing();

PreviewWindow& prevewForm();
bool prevewFormExists();

FileChooser& selectDirForm();
bool selectDirFormExists();

AboutBox& aboutForm();
bool aboutFormExists();

IconIndexChooser& getIcon();

} // namespace Forms
