#pragma once

class frmAbout;
class MainForm;
class PrevewForm;
class Root_Folder_Select_Form;
class SelectDirForm;
class GetIcon;

// Where every window of the program is reached: touching one creates it (hidden) and runs its
// load step; a closed window is created afresh on its next use.
namespace Forms {

MainForm& mainForm();
bool mainFormExists();
bool mainFormShowing();

Root_Folder_Select_Form& rootFolderSelectForm();
bool rootFolderSelectFormShowing();

PrevewForm& prevewForm();
bool prevewFormExists();

SelectDirForm& selectDirForm();
bool selectDirFormExists();

frmAbout& aboutForm();
bool aboutFormExists();

GetIcon& getIcon();

} // namespace Forms
