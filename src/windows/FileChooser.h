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
class FileChooser : public platform::Form {
    Q_OBJECT

public:
    FileChooser();
    void load() override;

    // Draws the icon of selectedPath into picture: a program's first icon, an icon file's
    // picture; any other file is reported as unreadable.
    void drawSelectedIcon(platform::PictureBox* picture);

    // A folder the chooser could not open, as the chooser reports it.
    static void reportFolderFailure(const platform::Failure& failure);

    qint16 RootLength = 0;
    QString selectedPath;

    platform::Label* filesCaption;
    platform::FolderList* folderList;
    platform::FileList* fileList;
    QGroupBox* iconFrame;
    platform::PictureBox* iconPreview;
    platform::Label* indexCaption;
    platform::Label* iconIndexLabel;
    platform::Label* documentNote;
    QCheckBox* folderSwitch;
    QPushButton* indexButton;
    QPushButton* rootButton;
    QPushButton* cancelButton;
    QPushButton* okButton;

protected:
    void layoutControls() override;

private:
    void folderSwitchClicked();
    void folderChanged();
    void fileClicked();
    void fileDoubleClicked();
    void okClicked();
    void rootClicked();
    void indexClicked();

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
    void warnOfBlankInTopFolder(const QString& folder);
};
