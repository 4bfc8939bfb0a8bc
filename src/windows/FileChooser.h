#pragma once

#include "model/TargetChoice.h"
#include "system/Result.h"
#include "ui/Form.h"

#include <functional>
#include <optional>

class QLabel;
class QCheckBox;
class QGroupBox;
class QPushButton;

namespace ui {
class FileList;
class FolderList;
class FittedLabel;
} // namespace ui

// The file chooser: picks a file or folder inside the root as the target of one entry.
class FileChooser : public ui::Form {
    Q_OBJECT

public:
    // Opens the index chooser on a program file with an icon highlighted; the index accepted
    // there, if any.
    using IndexChooser = std::function<std::optional<int>(const QString& programFile, int highlighted)>;

    // Shows a chooser for request, modal, and returns what the user chose; nothing when the
    // chooser was cancelled, or could not open because the root folder is gone.
    static std::optional<TargetChoice> choose(const ChooserRequest& request, const IndexChooser& chooseIndex);

    FileChooser(const ChooserRequest& request, IndexChooser chooseIndex);

    // Opens the list at the entry's start folder, or at the root when that is gone; false,
    // with the window closed, when the root itself is gone.
    bool openAtStartFolder();

    TargetKind kind() const { return m_request.kind; }

    QString selectedPath;

Q_SIGNALS:
    void chosen(const TargetChoice& choice);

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
    void refuseLinkOutOfRoot();
    // No icon chosen: no index, no picture, no index button.
    void forgetIcon();
    // Reports the root folder gone and closes without delivering anything.
    void abandonForMissingRoot();
    // False, with the user told why, when the list no longer shows a folder of the root.
    bool listIsInsideRoot();
    // True, with the user told which, when a name on the way below the root to path holds a
    // character no Windows file name can, ends in a dot or blank, or is a device name.
    bool holdsNamesWindowsCannotHold(const QString& path);
    QString filePath(const QString& name) const;
    // The folder that could not be opened is named below the failure's own words.
    void reportFolderFailure(const QString& folder, sys::Fault fault);
    void deliverFolder();
    void deliverFile(const QString& name);
    void deliverIcon(const QString& name);
    void deliver(const TargetChoice& choice);
    void warnOfBlankInTopFolder(const QString& folder);

    bool isIconMode() const { return m_request.kind == TargetKind::Icon; }
    bool isTargetMode() const { return !isIconMode(); }

    ChooserRequest m_request;
    IndexChooser m_chooseIndex;

    QLabel* filesCaption;
    ui::FolderList* folderList;
    ui::FileList* fileList;
    QGroupBox* iconFrame;
    QLabel* iconPreview;
    QLabel* indexCaption;
    ui::FittedLabel* iconIndexLabel;
    QLabel* documentNote;
    QCheckBox* folderSwitch;
    QPushButton* indexButton;
    QPushButton* rootButton;
    QPushButton* cancelButton;
    QPushButton* okButton;
};
