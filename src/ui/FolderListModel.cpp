/*
 * Holds the open folder's path, where each of its components ends, and its subfolders' names, and
 * builds each row's name, path, icon and depth from these on demand. open() replaces all three
 * inside a model reset.
 */
#include "ui/FolderListModel.h"

#include "system/HostPaths.h"
#include "ui/Pictures.h"

using namespace sys;

namespace ui {

FolderListModel::FolderListModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_closedFolder(Pictures::folder(false))
    , m_openFolder(Pictures::folder(true))
{
}

void FolderListModel::open(const QString& path, SortedNames subfolders)
{
    beginResetModel();
    m_path = path;
    m_ancestorEnds.clear();
    // Each slash after the leading one, then the path's end, closes one ancestor: "/usr/lib" gives
    // 4 and 8, so the rows are "/", "usr", "lib", with "lib" open at row 2. "/" alone gives none
    // and is itself the open row.
    for (qsizetype slash = path.indexOf(u'/', 1); slash != -1; slash = path.indexOf(u'/', slash + 1))
        m_ancestorEnds.append(slash);
    if (path.size() > 1)
        m_ancestorEnds.append(path.size());
    m_subfolders = std::move(subfolders);
    endResetModel();
}

int FolderListModel::rowCount(const QModelIndex& parent) const
{
    // Row 0 is "/", and openFolderRow() counts the levels below it, so "/usr/lib" with 3
    // subfolders has 2 + 1 + 3 = 6 rows.
    return parent.isValid() ? 0 : openFolderRow() + 1 + int(m_subfolders.size());
}

QString FolderListModel::nameAt(int row) const
{
    if (row == 0)
        return QStringLiteral("/");
    if (row <= openFolderRow()) {
        const qsizetype end = m_ancestorEnds[row - 1];
        // The name starts after the slash before its end: for end 8 in "/usr/lib" that slash is at
        // 4, giving "lib".
        const qsizetype begin = m_path.lastIndexOf(u'/', end - 1) + 1;
        return m_path.mid(begin, end - begin);
    }
    return m_subfolders.at(row - openFolderRow() - 1);
}

QString FolderListModel::pathAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (row == 0)
        return QStringLiteral("/");
    if (row <= openFolderRow())
        return m_path.left(m_ancestorEnds[row - 1]);
    return HostPaths::join(m_path, nameAt(row));
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const bool isSubfolder = row > openFolderRow();
    switch (role) {
    case Qt::DisplayRole:
        return nameAt(row);
    case Qt::DecorationRole:
        return isSubfolder ? m_closedFolder : m_openFolder;
    case DepthRole:
        // Ancestors are indented by their row, and every subfolder sits one level below the open
        // folder.
        return isSubfolder ? openFolderRow() + 1 : row;
    default:
        return {};
    }
}

} // namespace ui
