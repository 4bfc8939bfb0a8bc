#pragma once

#include "model/WindowsView.h"
#include "ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The disc as Windows will show it, drawn by the documented rules before it is burnt: the
// drive's icon at each size Explorer uses and its name, its shortcut menu, and what each version
// of Windows does when the disc goes in.
class WindowsViewWindow : public ui::Form {
    Q_OBJECT

public:
    // Shows content's file on a disc of the root folder root.
    WindowsViewWindow(const AutorunContent& content, const QString& root);

    // The sizes Explorer draws a drive at, smallest first.
    static constexpr int DriveIconSizes[] = {16, 32, 48, 96, 256};

private:
    QGroupBox* newDriveBox(const WindowsView& view);
    QGroupBox* newMenuBox(const WindowsView& view);
    QGroupBox* newInsertionBox(const WindowsView& view);

    QLabel* noteLabel;
    QPushButton* closeButton;
};
