#pragma once

#include "ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DriveList;
class FolderList;
class FittedLabel;
} // namespace ui

// The first window: the user picks the folder that becomes the root of the disc.
class RootFolderWindow : public ui::Form {
    Q_OBJECT

public:
    // How the window is shown: first, at start (it can end the program), or again from the
    // main window (it can go back there).
    enum class Showing { First, FromMainWindow };

    // The lists stay empty until the window is opened at a folder by offer or openAt.
    explicit RootFolderWindow(Showing showing);

    // At start: typed, when given (a path from the command line), is offered as if the user had
    // typed it: the lists open at it when it is a folder, and the path box shows it. Otherwise,
    // and when it is no folder, the lists open at the current folder.
    void offer(const QString& typed);
    // Opens the lists at root, the root accepted before; when it is gone, tells the user and
    // opens them at the nearest folder above it that is still there.
    void openAt(const QString& root);

Q_SIGNALS:
    // A folder was accepted (in the folder list's form); the window closes right after.
    void accepted(const QString& folder);
    void quitRequested();
    // The user closed the window with its close box.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void layoutControls() override;

private:
    bool showFolder(const QString& folder);
    void driveChanged();
    void folderChanged();
    void okClicked();
    void cancelClicked();
    void quitClicked();

    QLabel* promptFirstLine;
    QLabel* promptSecondLine;
    ui::DriveList* driveList;
    ui::FolderList* folderList;
    QLineEdit* pathBox;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* quitButton;
};
