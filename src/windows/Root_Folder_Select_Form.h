#pragma once

#include "platform/Form.h"

class QLineEdit;
class QPushButton;

namespace platform {
class DriveList;
class FolderList;
class Label;
} // namespace platform

// The first window: the user picks the folder that becomes the root of the disc.
class Root_Folder_Select_Form : public platform::Form {
    Q_OBJECT

public:
    Root_Folder_Select_Form();
    void load() override;

    platform::Label* Label1;
    platform::Label* Label2;
    platform::DriveList* Drive1;
    platform::FolderList* Dir1;
    QLineEdit* TxtRootPath;
    QPushButton* Command1;   // OK
    QPushButton* CmdCancel;
    QPushButton* Command2;   // Quit

protected:
    bool queryClose(CloseReason reason) override;
    void layoutControls() override;

private:
    void Drive1_Change();
    void Dir1_Change();
    void Command1_Click();
    void CmdCancel_Click();
    void Command2_Click();

    void acceptRoot(const QString& folder);
};
