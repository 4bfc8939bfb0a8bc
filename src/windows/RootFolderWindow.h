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
class RootFolderWindow : public platform::Form {
    Q_OBJECT

public:
    RootFolderWindow();
    void load() override;

    platform::Label* promptFirstLine;
    platform::Label* promptSecondLine;
    platform::DriveList* driveList;
    platform::FolderList* folderList;
    QLineEdit* pathBox;
    QPushButton* okButton;   // OK
    QPushButton* cancelButton;
    QPushButton* quitButton;   // Quit

protected:
    bool queryClose(CloseReason reason) override;
    void layoutControls() override;

private:
    void driveChanged();
    void folderChanged();
    void okClicked();
    void cancelClicked();
    void quitClicked();

    void acceptRoot(const QString& folder);
};
