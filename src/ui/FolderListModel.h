#pragma once

#include "system/SortedNames.h"

#include <QAbstractListModel>
#include <QIcon>

namespace ui {

// The rows of the folder list: the open folder's ancestors from "/" down to the folder itself,
// then its subfolders. A row's name, path, picture and depth are worked out when asked, from
// the open folder's path and the subfolders' names.
class FolderListModel : public QAbstractListModel {
public:
    static constexpr int DepthRole = Qt::UserRole;

    explicit FolderListModel(QObject* parent);

    // path: absolute, in the folder list's form.
    void open(const QString& path, sys::SortedNames subfolders);
    // The row of the open folder.
    int openFolderRow() const { return int(m_ancestorEnds.size()); }
    QString pathAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString nameAt(int row) const;

    QString m_path;
    // Where each folder below "/" on the way to the open one ends in m_path.
    QList<qsizetype> m_ancestorEnds;
    sys::SortedNames m_subfolders;
    QIcon m_closedFolder;
    QIcon m_openFolder;
};

} // namespace ui
