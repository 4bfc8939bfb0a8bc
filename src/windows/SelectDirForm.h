#pragma once

#include "platform/Failure.h"
#include "platform/Form.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace platform {
class FileList;
class FolderList;
class Label;
class PictureBox;
} // namespace platform

// The file chooser: picks a file or folder inside the root as the target of one entry.
class SelectDirForm : public platform::Form {
    Q_OBJECT

public:
    SelectDirForm();
    void load() override;

    // Draws the icon of SelectedFilePath into OutImg: a program's first icon, an icon file's
    // picture; any other file is reported as unreadable.
    void IconGet(platform::PictureBox* OutImg);

    // A folder the chooser could not open, as the chooser reports it.
    static void reportFolderFailure(const platform::Failure& failure);

    qint16 RootLength = 0;
    QString SelectedFilePath;

    platform::Label* Label1;
    platform::FolderList* Dir1;
    platform::FileList* File1;
    QGroupBox* Frame1;
    platform::PictureBox* Picture1;
    platform::Label* Label3;
    platform::Label* Label2;
    platform::Label* Label4;
    QCheckBox* Check1;
    QPushButton* Command4;
    QPushButton* Command3;
    QPushButton* Command2;
    QPushButton* Command1;

protected:
    void layoutControls() override;

private:
    void Check1_Click();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();

    bool isInsideRoot(const QString& folder) const;
    // A file that is a link to something outside the root, or to nothing.
    bool leadsOutsideRoot(const QString& file) const;
    void refuseOutsideRoot();
    // Reports the root folder gone and closes without delivering anything.
    void abandonForMissingRoot(const platform::Failure& failure);
    // False, with the user told why, when the list no longer shows a folder of the root.
    bool listIsInsideRoot();
    // True, with the user told which, when a name on the way below the root to path holds a
    // character no Windows file name can.
    bool holdsNamesWindowsCannotHold(const QString& path);
    QString filePath(const QString& name) const;
    void deliverFolder();
    void deliverFile(const QString& name);
    void deliverIcon(const QString& name);
    void TopFolderSpaceWarning(const QString& folder);
};
