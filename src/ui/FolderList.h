#pragma once

#include "system/Result.h"

#include <QListView>

namespace ui {

class FolderListModel;

// The folder list: the open folder with its ancestors above it and its subfolders below.
// A folder is opened by double click or Enter, or by setting the path; every change of the
// open folder is announced, the first opening of a new list included. Enter on the open folder
// itself is left to the window (its default button). Paths are in the folder list's form (see
// HostPaths).
class FolderList : public QListView {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent);

    QString path() const { return m_path; }
    // Opens folder; a folder that does not exist or cannot be read is a fault and
    // leaves the list as it was.
    sys::Status setPath(const QString& folder);

    int count() const;
    // The folder a row of the list stands for.
    QString folderAt(int row) const;

Q_SIGNALS:
    void changed();
    // A folder the user tried to open could not be read.
    void openFailed(const QString& folder, sys::Fault fault);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openRow(const QModelIndex& index);

    FolderListModel* m_rows;
    QString m_path;
};

} // namespace ui
